#pragma once

#include "platform/platform.h"

namespace daygem {

/// Programs started through posix_spawn, never through a shell.
class PosixCommandRunner : public CommandRunner {
 public:
  std::optional<std::string> environment(std::string_view name) override;
  ProgramFault program_fault(const std::string& program) override;
  CommandStart start(const std::string& program, const std::vector<std::string>& arguments) override;
  CommandStart start_gathering(const std::string& program, const std::vector<std::string>& arguments,
                               std::string& printed) override;
};

}  // namespace daygem
