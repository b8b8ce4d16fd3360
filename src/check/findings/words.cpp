/*
 * Builds short phrases out of numbers, enum values and names, for callers to splice into longer
 * sentences. The functions keep no state and don't call one another, so they can be used in any
 * order.
 */
#include "check/findings/words.h"

#include <algorithm>
#include <cstdio>

#include "check/findings/findings.h"
#include "check/model/day_choice.h"
#include "console/number_text.h"
#include "core/errors.h"

namespace daygem {

std::string line_list(std::vector<int> lines) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string text;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(lines[i]);
    if (j > i) text += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return (lines.size() == 1 ? "line " : "lines ") + text;
}

std::string line_range(int first, int last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + "-" + std::to_string(last);
}

// Strips the blank after the number and the one that stands in a positive number's sign place: " 3
// " becomes "3", "-5 " becomes "-5".
std::string count_text(float count) {
  std::string text = single_text(count);
  text.erase(text.size() - 1);  // the trailing blank
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string field_words(ConfigField field, std::size_t entry) {
  switch (field) {
    case ConfigField::from_name: return "the board's name";
    case ConfigField::welcome_name: return "the sysop's name";
    case ConfigField::target_file: return "the display file's name";
    case ConfigField::source_dir: return "the screen directory";
    case ConfigField::target_dir: return "the display directory";
    case ConfigField::random_count: return "the count of screens for ordinary days";
    case ConfigField::random_file: return "screen " + std::to_string(entry) + " of the list";
  }
  return "";
}

std::string error_words(int number) {
  return "ERROR # " + std::to_string(number) + ", " + std::string(error_message(number));
}

std::string_view kind_words(EntryKind kind) {
  switch (kind) {
    case EntryKind::fifo: return "a FIFO";
    case EntryKind::device: return "a device";
    case EntryKind::directory: return "a directory";
    default: return "something";
  }
}

// Zero takes the plural: "0 screens".
std::string counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string from_current(std::string_view prefix, const std::string& current_directory) {
  bool rooted = !prefix.empty() && (prefix.front() == '/' || prefix.front() == '\\');
  // "C:DISP" counts as a drive even with no slash after it; an empty prefix is relative and gets
  // the phrase.
  bool drive = prefix.size() >= 2 && prefix[1] == ':';
  if (rooted || drive || current_directory.empty()) return "";
  return " in " + shown(current_directory) + ", the current directory";
}

std::string share_text(std::int32_t times) {
  char text[16];
  // 100.0 comes first so that the division is done in floating point; whole numbers would lose the
  // decimals.
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * times / times_of_day);
  return text;
}

std::string mode_text(std::uint32_t mode) {
  char text[8];
  // The mask drops the file type bits and keeps the special ones, so 0100664 gives "0664" and the
  // text never passes four digits.
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace daygem
