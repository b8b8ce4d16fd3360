#include "credits/credit_line.h"

namespace daygem {

std::string stamp_first_line(std::string_view screen) {
  std::size_t line_end = screen.find_first_of(std::string_view("\r\n\x1a", 3));
  if (line_end == std::string_view::npos) line_end = screen.size();

  std::string line;
  for (char ch : screen.substr(0, line_end))
    if (ch != '\0') line += ch;
  // A line that already carries the credit keeps what stands before it,
  // so a second stamp gives the same file even after a short line 1.
  std::size_t keep = credit_keep;
  if (line.ends_with(credit_text) && line.size() - credit_text.size() < credit_keep)
    keep = line.size() - credit_text.size();
  line.resize(std::min(line.size(), keep));
  line += credit_text;

  std::string_view rest = screen.substr(line_end);
  if (rest.empty() || rest.front() == '\x1a') line += "\r\n";
  line += rest;
  return line;
}

}  // namespace daygem
