#include "check/views/art_words.h"

namespace daygem {

std::string sauce_words(const ScreenArt& art) {
  if (!art.sauce) return "";
  const SauceRecord& sauce = *art.sauce;
  std::string words = sauce.title.empty() ? "" : "\"" + sauce.title + "\"";
  if (!sauce.author.empty()) words += (words.empty() ? "by " : " by ") + sauce.author;
  if (!sauce.group.empty()) words += (words.empty() ? "" : ", ") + sauce.group;
  return words;
}

std::string credit_unseen_words(const ScreenArt& art) {
  if (!art.line_one_cleared) return "";
  return "clears the screen after its line 1 (ESC[2J): callers never see the credit";
}

}  // namespace daygem
