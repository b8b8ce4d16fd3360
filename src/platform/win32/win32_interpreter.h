#pragma once

#include "platform/platform.h"

namespace daygem {

/// COMSPEC started through CreateProcessA with "/C " and the text; without
/// COMSPEC the built-in COPY.
class Win32Interpreter : public CommandInterpreter {
 public:
  Win32Interpreter(FileSystem& files, ConsoleDevice& console) : files_(files), console_(console) {}
  CommandStart run(std::string_view command_text) override;
  std::optional<InterpreterProgram> program() override;

 private:
  FileSystem& files_;
  ConsoleDevice& console_;
};

}  // namespace daygem
