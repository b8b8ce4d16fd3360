/*
 * Rewrites board codes as ANSI bytes, piece by piece. translate() walks the bytes and asks the
 * family's decoder what starts at each place; the decoder writes into the shared Output and says
 * how much it took. The text is handed over at the end of each call, while the colours, the
 * undrawn codes and an unfinished code carry on into the next. After the first Ctrl-Z nothing more
 * is decoded.
 */
#include "preview/code_translation.h"

#include <algorithm>
#include <cstdio>

#include "text/ascii.h"
#include "text/pc_colours.h"

namespace daygem::codes {

namespace {

constexpr char ctrl_z = 0x1A;

/// A code as a reader can see it: controls in caret notation, bytes past
/// ASCII by their number.
std::string visible(std::string_view code) {
  std::string shown;
  for (char c : code) {
    auto byte = static_cast<unsigned char>(c);
    if (is_control(byte)) {
      shown += caret_text(byte);
    } else if (byte >= 0x80) {
      char number[8];
      // The byte is made unsigned first: a negative char would be widened to eight hex digits.
      std::snprintf(number, sizeof number, "\\x%02X", static_cast<unsigned>(byte));
      shown += number;
    } else {
      shown += c;
    }
  }
  return shown;
}

bool at_word_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':';
}

}  // namespace

void Output::value(std::string_view printed) {
  for (char c : printed)
    if (!is_control(static_cast<unsigned char>(c))) text += c;
}

void Output::set_attribute(std::uint8_t pc) {
  attribute_ = pc;
  // The leading 0 clears bold and blink left from the colour before, as an attribute without those
  // bits must turn them off. 0x1E becomes ESC[0;1;33;44m: bold for bit 3, yellow 6 as ANSI 3, blue
  // 1 as ANSI 4.
  std::string sgr = "\x1b[0;";
  if ((pc & 0x08) != 0) sgr += "1;";
  if ((pc & 0x80) != 0) sgr += "5;";
  sgr += std::to_string(30 + ansi_of_pc_colour[pc & 7]) + ";" + std::to_string(40 + ansi_of_pc_colour[(pc >> 4) & 7]) +
         "m";
  text += sgr;
}

void Output::undrawn(std::string_view code) {
  std::string shown = visible(code);
  // Looked up in order instead of sorted, so that the list keeps the order in which the screen
  // first has the codes.
  auto known = std::find_if(missed.begin(), missed.end(), [&](const UndrawnCode& u) { return u.code == shown; });
  if (known != missed.end()) {
    ++known->count;
  } else {
    missed.push_back({shown, 1});
  }
}

std::string Output::date(char separator) const {
  char printed[16];
  std::snprintf(printed, sizeof printed, "%02d%c%02d%c%02d", values.month % 100, separator, values.day % 100, separator,
                values.year % 100);
  return printed;
}

int hex_attribute(char background, char foreground) {
  auto value = [](char c) {
    char upper = ascii_upper(c);
    if (c >= '0' && c <= '9') return c - '0';
    return upper >= 'A' && upper <= 'F' ? upper - 'A' + 10 : -1;
  };
  int b = value(background), f = value(foreground);
  return b < 0 || f < 0 ? -1 : b << 4 | f;
}

Step at_word(std::string_view rest) {
  constexpr std::size_t longest_word = 32;
  if (rest.empty() || rest[0] != '@') return {};
  for (std::size_t i = 1; i < rest.size() && i < longest_word; ++i) {
    // "@CITY@" closes at index 5 and takes 6 bytes. "@@" has no word between, so nothing is taken
    // and the first '@' is passed on as text.
    if (rest[i] == '@') return {i > 1 ? i + 1 : 0, false};
    if (!at_word_character(rest[i])) return {};
  }
  // Word characters so far and no closing '@': more bytes may bring it while there are fewer than
  // 32. Beyond that the '@' is text, which bounds what is held back.
  return {0, rest.size() < longest_word};
}

Step Translator::decode(std::string_view rest) {
  switch (family_) {
    case CodeFamily::synchronet: return synchronet_code(rest, out_);
    case CodeFamily::pipe: return pipe_code(rest, out_);
    case CodeFamily::wwiv: return wwiv_code(rest, out_);
    case CodeFamily::pcboard: return pcboard_code(rest, out_);
    case CodeFamily::wildcat: return wildcat_code(rest, out_);
    case CodeFamily::ansi: break;
  }
  return {};
}

std::string Translator::translate(std::string_view bytes, bool last) {
  // Joined into a new string, so that `rest` doesn't point into held_ when it is assigned below.
  std::string joined = held_ + std::string(bytes);
  held_.clear();
  out_.at_end = last;
  std::string_view all = joined;
  std::size_t at = 0;
  while (at < all.size() && !stopped_) {
    std::string_view rest = all.substr(at);
    Step step = decode(rest);
    if (step.need_more && !last) {
      held_.assign(rest);
      break;
    }
    // At the end of the screen a cut-off code that begins with a control byte is counted, not
    // drawn. One that begins with a printable byte, such as a last '@', falls through and is shown
    // as text.
    if (step.need_more && is_control(static_cast<unsigned char>(rest[0]))) {
      out_.undrawn(rest);  // a code cut short by the end of the screen
      at = all.size();
      break;
    }
    if (step.taken > 0 && !step.need_more) {
      at += step.taken;
      continue;
    }
    // The Ctrl-Z itself is still passed on, then the loop ends and the rest follows untouched;
    // later calls skip the loop altogether.
    if (all[at] == ctrl_z) stopped_ = true;
    out_.ansi(all.substr(at, 1));
    ++at;
  }
  if (stopped_ && at < all.size()) out_.ansi(all.substr(at));
  std::string text = std::move(out_.text);
  // A moved-from string has no promised content, so it is emptied before the next piece.
  out_.text.clear();
  return text;
}

}  // namespace daygem::codes
