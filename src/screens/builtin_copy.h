// What stands in for the interpreter's COPY where there is no interpreter.
#pragma once

#include <functional>
#include <string_view>

#include "platform/platform.h"

namespace daygem {

/// Carries out "COPY <source> <target>", the one command the program
/// builds: a byte-exact copy, reported the way a command interpreter
/// reports it through `print` ("        1 file(s) copied." and CR LF).
/// A failure is printed, never returned.
void builtin_copy(FileSystem& files, std::string_view command_text, const std::function<void(std::string_view)>& print);

}  // namespace daygem
