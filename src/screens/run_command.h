// Handing one command text to the command interpreter, or, where COMSPEC
// names none, to the built-in COPY.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// The longest command text the interpreter takes.
inline constexpr std::size_t max_command_length = 124;

/// The interpreter's program, and why it could not be started.
struct InterpreterProgram {
  std::string name;
  ProgramFault fault = ProgramFault::none;
};

/// The program run_command starts, and whether it could, told without
/// starting it; empty when the built-in COPY does the copy.
std::optional<InterpreterProgram> command_interpreter(CommandRunner& commands);

/// Hands `text` to COMSPEC's program as run_command does, and gathers what
/// it prints instead of showing it: a trial of the interpreter. `failed`
/// where COMSPEC is not set.
CommandStart try_command(CommandRunner& commands, std::string_view text, std::string& printed);

/// Runs `text` and waits: COMSPEC's program gets "/C" and the text, or,
/// without COMSPEC, the built-in COPY carries it out on the platform's
/// files. The command's own outcome is never looked at. Raises 5 for a text
/// over 124 characters or an interpreter that won't start, 7 when there is
/// no memory to start it.
void run_command(Platform& platform, Console& console, std::string_view text);

}  // namespace daygem
