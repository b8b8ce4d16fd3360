#include "credits/credit_line.h"

#include <algorithm>
#include <utility>

#include "textfile/byte_source.h"

namespace daygem {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool in_range(char c, char low, char high) { return c >= low && c <= high; }

/// The longest @...@ macro a board's code can be: @USER:20R@ and the like.
constexpr std::size_t longest_macro = 32;

/// The length of the code a board reads from `at` on, when one starts there
/// and ends in `text`; 0 for a byte that is only itself.
std::size_t code_length(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.size() < 2) return 0;
  switch (rest[0]) {
    case '\x1b': {
      std::size_t end = 1;
      if (rest[1] == '[') {
        // Parameter and intermediate bytes, then the final byte.
        for (end = 2; end < rest.size() && in_range(rest[end], 0x20, 0x3F); ++end) {
        }
        return end < rest.size() && in_range(rest[end], 0x40, 0x7E) ? end + 1 : 0;
      }
      // ESC ( B and the like: intermediates, then a final byte.
      while (end < rest.size() && in_range(rest[end], 0x20, 0x2F)) ++end;
      return end < rest.size() && in_range(rest[end], 0x30, 0x7E) ? end + 1 : 0;
    }
    case '\x01':  // Synchronet's Ctrl-A pair
    case '\x03':  // WWIV's heart code
      return 2;
    case '|': return rest.size() >= 3 && is_digit(rest[1]) && is_digit(rest[2]) ? 3 : 0;
    case '@': {
      if (rest.size() >= 4 && (rest[1] == 'X' || rest[1] == 'x') && is_hex_digit(rest[2]) && is_hex_digit(rest[3]))
        return 4;
      // @USER@, @FIRST:20@, Wildcat's @0F@: capitals, digits and colons.
      std::size_t end = 1;
      while (end < rest.size() && end <= longest_macro &&
             (in_range(rest[end], 'A', 'Z') || is_digit(rest[end]) || rest[end] == ':'))
        ++end;
      return end > 1 && end < rest.size() && rest[end] == '@' ? end + 1 : 0;
    }
    default: return 0;
  }
}

/// Where the code of `text` that `cut` falls inside starts and ends;
/// {cut, cut} when the cut splits none.
std::pair<std::size_t, std::size_t> code_around(std::string_view text, std::size_t cut) {
  for (std::size_t at = 0; at < cut;) {
    const std::size_t length = code_length(text, at);
    if (length == 0) {
      ++at;
      continue;
    }
    if (at + length > cut) return {at, at + length};
    at += length;
  }
  return {cut, cut};
}

/// How much of `line` a stamp keeps: the first nine bytes, stretched to the
/// end of a code the cut would split, then cut back before a code that only
/// the credit's first letters would end (^A and the credit's D: "print the
/// date").
std::size_t kept_length(std::string_view line) {
  std::size_t keep = code_around(line, std::min(line.size(), credit_keep)).second;
  // Leaving one out can let the credit end one before it: ESC ( ESC.
  for (std::size_t start = keep;; keep = start) {
    std::string stamped(line.substr(0, keep));
    stamped += credit_text;
    start = code_around(stamped, keep).first;
    if (start == keep) return keep;
  }
}

}  // namespace

std::size_t stamp_keeps(std::string_view line_one) {
  if (line_one.ends_with(credit_text)) {
    std::string_view before = line_one.substr(0, line_one.size() - credit_text.size());
    if (kept_length(before) == before.size()) return before.size();
  }
  return kept_length(line_one);
}

std::string stamped_line_one(std::string_view line_one, bool line_end_follows) {
  std::string stamped(line_one.substr(0, stamp_keeps(line_one)));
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
