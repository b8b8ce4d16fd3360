// What stands in for the interpreter's COPY where there is no interpreter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace daygem {

/// Carries out "COPY <source> <target>", the one command the program
/// builds: a byte-exact copy, reported the way a command interpreter
/// reports it through `print` ("        1 file(s) copied." and CR LF).
/// A failure is printed, never returned.
void builtin_copy(FileSystem& files, std::string_view command_text, const std::function<void(std::string_view)>& print);

/// The source and target of "COPY <source> <target>" as the built-in COPY
/// reads the command; nothing when it would not copy at all.
struct CopyNames {
  std::string_view source;
  std::string_view target;
};
std::optional<CopyNames> copy_names(std::string_view command_text);
/// What the built-in COPY prints once it copied, or failed with `fault`.
std::string_view copy_done();
std::string copy_failed(FileFault fault);

}  // namespace daygem
