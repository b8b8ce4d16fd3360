#pragma once

#include "platform/platform.h"

namespace daygem {

/// COMSPEC started with "/C" and the text through posix_spawn; without
/// COMSPEC the built-in COPY.
class PosixInterpreter : public CommandInterpreter {
 public:
  PosixInterpreter(FileSystem& files, ConsoleDevice& console) : files_(files), console_(console) {}
  CommandStart run(std::string_view command_text) override;
  std::optional<InterpreterProgram> program() override;

 private:
  FileSystem& files_;
  ConsoleDevice& console_;
};

}  // namespace daygem
