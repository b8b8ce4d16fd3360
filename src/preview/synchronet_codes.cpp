// Synchronet's Ctrl-A codes and the @-codes of its display files, as its
// wiki gives them (wiki.synchro.net/custom:ctrl-a_codes, and the quick
// reference of Synchronet's colour codes, quickREF-Colorcodes.txt).
#include <algorithm>
#include <string>

#include "preview/code_translation.h"
#include "text/ascii.h"
#include "text/pc_colours.h"

namespace daygem::codes {

namespace {

constexpr char ctrl_a = 0x01;

/// The PC colour of a colour letter (K R G Y B M C W), or -1.
int colour_of_letter(char letter) {
  switch (ascii_upper(letter)) {
    case 'K': return 0;
    case 'B': return 1;
    case 'G': return 2;
    case 'C': return 3;
    case 'R': return 4;
    case 'M': return 5;
    case 'Y': return 6;
    case 'W': return 7;
    default: return -1;
  }
}

/// An attribute code: true where `c` is one.
bool attribute_code(char c, Output& out) {
  std::uint8_t now = out.attribute();
  int colour = colour_of_letter(c);
  if (colour >= 0) {
    out.set_attribute(static_cast<std::uint8_t>((now & 0xF8) | colour));
  } else if (c >= '0' && c <= '7') {
    // Backgrounds count in ANSI's order: 1 is red.
    out.set_attribute(static_cast<std::uint8_t>((now & 0x8F) | ansi_of_pc_colour[c - '0'] << 4));
  } else if (c == 'H' || c == 'h') {
    out.set_attribute(static_cast<std::uint8_t>(now | 0x08));
  } else if (c == 'I' || c == 'i') {
    out.set_attribute(static_cast<std::uint8_t>(now | 0x80));
  } else if (c == 'N' || c == 'n') {
    out.set_attribute(0x07);
  } else if (c == '-' || c == '_') {
    // Normal, only where high intensity ('-' alone), blink or a background is on.
    std::uint8_t set = c == '-' ? 0xF8 : 0xF0;
    if ((now & set) != 0) out.set_attribute(0x07);
  } else {
    return false;
  }
  return true;
}

/// A code that moves the cursor, clears or prints: true where `c` is one.
bool screen_code(char c, Output& out) {
  switch (ascii_upper(c)) {
    case 'L': out.ansi("\x1b[2J"); return true;
    case '\'': out.ansi("\x1b[H"); return true;
    case 'J': out.ansi("\x1b[J"); return true;
    case '>': out.ansi("\x1b[K"); return true;
    case '<': out.ansi("\x1b[D"); return true;
    case '[': out.ansi("\r"); return true;
    case ']': out.ansi("\n"); return true;
    case 'A': out.ansi("\x01"); return true;
    case 'Z': out.ansi("\x1a"); return true;  // the end of what is shown
    case 'D': out.value(out.date('/')); return true;
    case 'T': out.value(out.values.time); return true;
    // A pause, a reset of its line count, delays and a sync: once the
    // caller goes on, nothing of them is left on the screen.
    case 'P':
    case 'Q':
    case ',':
    case ';':
    case '.':
    case 'S': return true;
    default: return false;
  }
}

/// An @-code of a display file, or nothing where the word is none.
bool at_code(std::string_view word, Output& out) {
  if (word == "BBS") {
    out.value(out.values.board_name);
  } else if (word == "SYSOP") {
    out.value(out.values.sysop_name);
  } else if (word == "ALIAS" || word == "USER" || word == "REALNAME") {
    out.value(out.values.caller_name);
  } else if (word == "DATE") {
    out.value(out.date('/'));
  } else if (word == "TIME") {
    out.value(out.values.time);
  } else if (word == "CLS") {
    out.ansi("\x1b[2J");
  } else if (word != "PAUSE") {
    return false;
  }
  return true;
}

}  // namespace

Step synchronet_code(std::string_view rest, Output& out) {
  if (rest[0] == '@') {
    Step word = at_word(rest);
    if (word.need_more) return word;
    if (word.taken > 0 && at_code(rest.substr(1, word.taken - 2), out)) return word;
    return {};
  }
  if (rest[0] != ctrl_a) return {};
  if (rest.size() < 2) return {0, true};
  char c = rest[1];
  auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x7F) {
    // The cursor right that many columns less 127.
    if (byte > 0x7F) out.ansi("\x1b[" + std::to_string(byte - 0x7F) + "C");
    return {2};
  }
  if (attribute_code(c, out) || screen_code(c, out)) return {2};
  if (c == '"') {
    // A file shown in its place, named up to the end of the line.
    std::size_t end = rest.substr(0, longest_code).find_first_of("\r\n", 2);
    if (end == std::string_view::npos && rest.size() < longest_code && !out.at_end) return {0, true};
    out.undrawn("^A\"");
    return {end == std::string_view::npos ? std::min(rest.size(), longest_code) : end};
  }
  out.undrawn(rest.substr(0, 2));
  return {2};
}

}  // namespace daygem::codes
