// The SAUCE record an art editor leaves after a screen's Ctrl-Z: who made
// the screen, and whether it was drawn for a display without blink.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace daygem {

struct SauceRecord {
  std::string title;  // code page 437 bytes, the padding dropped; empty when not given
  std::string author;
  std::string group;
  bool ice = false;  // a character screen drawn with iCE colours: blink is a bright background
};

/// The record in the last 128 bytes of `bytes`, when they hold one.
std::optional<SauceRecord> read_sauce(std::string_view bytes);

}  // namespace daygem
