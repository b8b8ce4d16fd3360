/*
 * Carries out one command text, through the program COMSPEC names or else the built-in COPY. Each
 * entry point looks COMSPEC up afresh, so a change between calls takes effect. run_command
 * brackets the work with the console's before_command and after_command, while try_command leaves
 * the console alone.
 */
#include "screens/run_command.h"

#include "core/errors.h"
#include "screens/builtin_copy.h"

namespace daygem {

namespace {

// Only the entry spelt exactly "COMSPEC=" counts, as on DOS; Windows' own
// "ComSpec=" does not.
std::optional<std::string> comspec(CommandRunner& commands) { return commands.environment("COMSPEC"); }

// The text stays one argument, so its inner spacing reaches the runner unchanged.
std::vector<std::string> interpreter_arguments(std::string_view text) { return {"/C", std::string(text)}; }

}  // namespace

std::optional<InterpreterProgram> command_interpreter(CommandRunner& commands) {
  std::optional<std::string> name = comspec(commands);
  if (!name) return std::nullopt;
  return InterpreterProgram{*name, commands.program_fault(*name)};
}

CommandStart try_command(CommandRunner& commands, std::string_view text, std::string& printed) {
  std::optional<std::string> program = comspec(commands);
  if (!program) return CommandStart::failed;
  return commands.start_gathering(*program, interpreter_arguments(text), printed);
}

void run_command(Platform& platform, Console& console, std::string_view text) {
  // Checked before the console is touched, and for the built-in COPY too.
  if (text.size() > max_command_length) raise_error(error::illegal_function_call);
  console.before_command();
  CommandStart start = CommandStart::started;
  if (std::optional<std::string> program = comspec(platform.commands)) {
    platform.console.flush();  // what the program printed comes before what the command prints
    start = platform.commands.start(*program, interpreter_arguments(text));
  } else {
    builtin_copy(platform.files, text, [&](std::string_view printed) { platform.console.write_stdout(printed); });
  }
  console.after_command();
  // Raised only after after_command, so a failed start still ends the bracket that before_command
  // opened.
  if (start == CommandStart::no_memory) raise_error(error::out_of_memory);
  if (start == CommandStart::failed) raise_error(error::illegal_function_call);
}

}  // namespace daygem
