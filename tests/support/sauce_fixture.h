// A SAUCE record as art editors write it, for tests that need one.
#pragma once

#include <string>

namespace daygem {

/// 128 bytes: the fields padded with blanks, an 80-column ANSI screen of
/// `data_type` (1: a character screen), iCE colours in the flags when `ice`.
inline std::string sauce_bytes(std::string title, std::string author, std::string group, bool ice,
                               unsigned char data_type = 1) {
  auto padded = [](std::string text, std::size_t size) {
    text.resize(size, ' ');
    return text;
  };
  std::string record = "SAUCE00" + padded(std::move(title), 35) + padded(std::move(author), 20) +
                       padded(std::move(group), 20) + "19931225" + std::string(4, '\0');
  record += static_cast<char>(data_type);
  record += '\x01';                          // ANSI
  record += std::string("\x50\0\x19\0", 4);  // 80 columns, 25 rows
  record += std::string(4, '\0');
  record += '\0';  // no comment lines
  record += static_cast<char>(ice ? 1 : 0);
  record += padded("IBM VGA", 22);
  return record;
}

}  // namespace daygem
