#include "platform/posix/posix_interpreter.h"

#include "platform/builtin_copy.h"

namespace daygem {

CommandStart PosixInterpreter::run(std::string_view command_text) {
  builtin_copy(files_, command_text, [&](std::string_view text) { console_.write_stdout(text); });
  return CommandStart::started;
}

}  // namespace daygem
