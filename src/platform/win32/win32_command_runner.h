#pragma once

#include "platform/platform.h"

namespace daygem {

/// Programs started through CreateProcessA, the handles inherited.
class Win32CommandRunner : public CommandRunner {
 public:
  /// Read from the environment block itself: GetEnvironmentVariableA would
  /// match Windows' own "ComSpec" too.
  std::optional<std::string> environment(std::string_view name) override;
  ProgramFault program_fault(const std::string& program) override;
  /// The arguments go on the command line as they are, one blank apart:
  /// COMMAND.COM and cmd.exe parse their command line themselves.
  CommandStart start(const std::string& program, const std::vector<std::string>& arguments) override;
  /// The same command line, its output through a pipe, its input NUL.
  CommandStart start_gathering(const std::string& program, const std::vector<std::string>& arguments,
                               std::string& printed) override;
};

}  // namespace daygem
