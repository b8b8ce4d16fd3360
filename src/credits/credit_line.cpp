#include "credits/credit_line.h"

#include <algorithm>

#include "textfile/byte_source.h"

namespace daygem {

namespace {

/// How much of `line` a stamp keeps: the first nine characters, stretched
/// to the end of an escape sequence that the cut would split.
std::size_t kept_length(std::string_view line) {
  const std::size_t keep = std::min(line.size(), credit_keep);
  if (keep == 0 || keep == line.size()) return keep;
  std::size_t start = line.rfind('\x1b', keep - 1);
  if (start == std::string_view::npos || start + 1 == line.size() || line[start + 1] != '[') return keep;
  // Parameter and intermediate bytes, then the final byte (0x40 to 0x7E).
  std::size_t end = start + 2;
  while (end < line.size() && line[end] >= 0x20 && line[end] <= 0x3F) ++end;
  // A sequence that never ends in line 1 is cut as any other text.
  if (end == line.size() || line[end] < 0x40 || line[end] > 0x7E) return keep;
  return std::max(keep, end + 1);
}

}  // namespace

std::string stamped_line_one(std::string_view line_one, bool line_end_follows) {
  std::size_t keep = kept_length(line_one);
  if (line_one.ends_with(credit_text)) {
    std::string_view before = line_one.substr(0, line_one.size() - credit_text.size());
    if (kept_length(before) == before.size()) keep = before.size();
  }
  std::string stamped(line_one.substr(0, keep));
  stamped += credit_text;
  if (!line_end_follows) stamped += "\r\n";
  return stamped;
}

std::string stamp_line_one(TextFile& file) {
  std::string line_one = file.read_to_line_end();
  return stamped_line_one(line_one, !file.at_end());
}

std::string stamped_screen(std::string_view screen) {
  MemoryBytes bytes(screen);
  TextFile file;
  file.open_read(bytes);
  std::string stamped = stamp_line_one(file);
  stamped += screen.substr(file.position());
  file.close();
  return stamped;
}

}  // namespace daygem
