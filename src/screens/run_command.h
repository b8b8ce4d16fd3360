// Handing one command text to the command interpreter.
#pragma once

#include <string_view>

#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// The longest command text the interpreter takes.
inline constexpr std::size_t max_command_length = 124;

/// Runs `text` and waits; the command's own outcome is never looked at.
/// Raises 5 for a text over 124 characters or an interpreter that won't
/// start, 7 when there is no memory to start it.
void run_command(CommandInterpreter& interpreter, Console& console, std::string_view text);

}  // namespace daygem
