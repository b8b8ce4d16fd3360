/*
 * Raises the numbered errors and turns one into the two texts of a report: a message from its
 * number and an address from its source location. The address is computed from the location alone,
 * so the same site gives the same text each time.
 */
#include "core/errors.h"

#include <cstdio>

namespace daygem {

// The header's default argument is evaluated at the call, so the location is the caller's line. A
// wrapper has to pass its own caller's location on, or every error will seem to come from the
// wrapper.
void raise_error(int number, std::source_location where) { throw RunError(number, where); }

std::string_view error_message(int number) {
  switch (number) {
    case error::illegal_function_call: return "Illegal function call";
    case error::overflow: return "Overflow";
    case error::out_of_memory: return "Out of memory";
    case error::out_of_string_space: return "Out of string space";
    case error::bad_file_name_or_number: return "Bad file name or number";
    case error::file_not_found: return "File not found";
    case error::file_already_open: return "File already open";
    case error::disk_full: return "Disk full";
    case error::input_past_end: return "Input past end of file";
    case error::bad_file_name: return "Bad file name";
    case error::too_many_files: return "Too many files";
    case error::permission_denied: return "Permission denied";
    case error::path_file_access: return "Path/File access error";
    case error::path_not_found: return "Path not found";
    default: return "Unprintable error";
  }
}

std::string error_address(const std::source_location& where) {
  // The file's base name, not its full path, so the address does not
  // depend on where the tree was built.
  std::string_view file = where.file_name();
  // Both separators count, since the compiler decides how the path is written.
  if (auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : file) hash = (hash ^ c) * 16777619u;
  // Folding the upper half into the lower lets all 32 hash bits affect the four digits shown.
  unsigned segment = (hash ^ (hash >> 16)) & 0xFFFF;
  unsigned offset = where.line() & 0xFFFF;
  // Four digits, a colon, four digits and the closing NUL fill the ten bytes exactly; the masks
  // above keep each group to four digits.
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
  return text;
}

}  // namespace daygem
