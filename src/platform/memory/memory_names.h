// How the in-memory disk matches names, for its two files.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "text/ascii.h"

namespace daygem::memory {

/// The directory part of a name, with its final separator; empty for none.
inline std::string directory_of(std::string_view name) {
  std::size_t i = name.size();
  while (i > 0 && !is_path_separator(name[i - 1])) --i;
  return std::string(name.substr(0, i));
}

/// Names match as both systems match them: ASCII letter case aside, and the
/// two separators alike.
inline bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i]) && !(is_path_separator(a[i]) && is_path_separator(b[i]))) return false;
  return true;
}

inline bool in_list(const std::vector<std::string>& list, std::string_view name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return same_name(entry, name); });
}

inline const std::string leftover_mark = ".daygem-";

template <typename Map>
auto find_name(Map& map, std::string_view name) {
  return std::find_if(map.begin(), map.end(), [&](const auto& entry) { return same_name(entry.first, name); });
}

}  // namespace daygem::memory
