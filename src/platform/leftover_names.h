// How each file system names the new version of a file beside it, and how
// it knows one of its own that a killed run left.
#pragma once

#include <algorithm>
#include <string_view>

namespace daygem {

/// What create_beside puts between the target's name and eight hex digits.
inline constexpr std::string_view leftover_mark = ".daygem-";

/// Whether `name`, in the target's directory, is a new version of the target
/// (whose own name is `target_name_size` bytes long): the mark and eight hex
/// digits, nothing more, so a journal beside the target never is one.
inline bool names_a_leftover(std::string_view name, std::size_t target_name_size) {
  if (name.size() != target_name_size + leftover_mark.size() + 8) return false;
  if (name.substr(target_name_size, leftover_mark.size()) != leftover_mark) return false;
  std::string_view digits = name.substr(name.size() - 8);
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace daygem
