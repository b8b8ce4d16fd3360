#include "screens/run_command.h"

#include "core/errors.h"

namespace daygem {

void run_command(CommandInterpreter& interpreter, Console& console, std::string_view text) {
  if (text.size() > max_command_length) raise_error(error::illegal_function_call);
  console.before_command();
  CommandStart start = interpreter.run(text);
  console.after_command();
  if (start == CommandStart::no_memory) raise_error(error::out_of_memory);
  if (start == CommandStart::failed) raise_error(error::illegal_function_call);
}

}  // namespace daygem
