// ASCII as DOS and a line of text see it: letter case folded for ASCII
// letters only, whatever the locale says; blanks; control bytes made visible.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace daygem {

constexpr char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

/// `text` with its ASCII letters in upper case.
inline std::string upper_case(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ascii_upper(c);
  return result;
}

/// daygem.bbs and DAYGEM.BBS are the same name.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  return true;
}

/// What separates the directories in a DOS file name: '\\' and '/' alike.
constexpr bool is_path_separator(char c) { return c == '\\' || c == '/'; }

/// What separates the words of a line: a blank or a tab.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }

/// A byte that a terminal would take as a control: C0 and DEL.
constexpr bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

/// A control byte in caret notation, "^J" for LF and "^?" for DEL.
inline std::string caret_text(unsigned char c) { return {'^', static_cast<char>(c ^ 0x40)}; }

}  // namespace daygem
