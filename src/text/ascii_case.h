// Letter case as DOS folds it: ASCII letters only, whatever the locale says.
#pragma once

#include <cstddef>
#include <string_view>

namespace daygem {

constexpr char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

/// daygem.bbs and DAYGEM.BBS are the same name.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  return true;
}

}  // namespace daygem
