// Pipe codes, as Mystic's display codes (wiki.mysticbbs.com, "displaycodes")
// and WWIV's "Displaying Text" (docs.wwivbbs.org) give them: |00-|15 the
// foreground, |16-|23 the background, |24-|31 a blinking one (Renegade's,
// in Synchronet's wiki, custom:colors); Mystic's two-letter codes and WWIV's
// |#N and |@X; and WWIV's heart codes, Ctrl-C and a digit, in the colours
// WWIV gives a new caller.
#include <string>

#include "preview/code_translation.h"

namespace daygem::codes {

namespace {

constexpr char ctrl_c = 0x03;

/// The colours of WWIV's heart codes 0-9 for a caller who has not changed
/// them, as WWIV gives a new caller (its INI reader's new-user colours, 7,
/// 11, 14, 5, 31, 2, 12, 9, 6, 3): grey, bright cyan, yellow, magenta,
/// white on blue, green, bright red, bright blue, brown, cyan.
constexpr std::uint8_t wwiv_colours[10] = {0x07, 0x0B, 0x0E, 0x05, 0x1F, 0x02, 0x0C, 0x09, 0x06, 0x03};

bool digit(char c) { return c >= '0' && c <= '9'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }

void colour_code(int n, std::string_view code, Output& out) {
  std::uint8_t now = out.attribute();
  if (n <= 15) {
    out.set_attribute(static_cast<std::uint8_t>((now & 0xF0) | n));
  } else if (n <= 23) {
    out.set_attribute(static_cast<std::uint8_t>((now & 0x0F) | (n - 16) << 4));
  } else if (n <= 31) {
    // Renegade's backgrounds with the blink bit (Synchronet's colour-code page).
    out.set_attribute(static_cast<std::uint8_t>((now & 0x0F) | 0x80 | (n - 24) << 4));
  } else {
    out.undrawn(code);
  }
}

/// WWIV's macros, |@ and a character.
void wwiv_macro(char c, std::string_view code, Output& out) {
  if (c == 'N') {
    out.value(out.values.caller_name);
  } else if (c == 'Y') {
    out.value(out.values.board_name);
  } else if (c == '/') {
    out.value(out.date('/'));
  } else if (c == 't') {
    out.value(out.values.time);
  } else if (c != '!') {  // a pause leaves nothing on the screen
    out.undrawn(code);
  }
}

/// Mystic's cursor codes, |[ and a letter, most with a two-digit count.
Step cursor_code(std::string_view rest, Output& out) {
  char c = rest[2];
  if (c == 'K') {
    out.ansi("\x1b[K");
    return {3};
  }
  if (c == '0' || c == '1') return {3};  // the cursor hidden or shown
  if (c != 'A' && c != 'B' && c != 'C' && c != 'D' && c != 'X' && c != 'Y') {
    out.undrawn(rest.substr(0, 3));
    return {3};
  }
  if (rest.size() < 5) return {0, true};
  if (!digit(rest[3]) || !digit(rest[4])) {
    out.undrawn(rest.substr(0, 3));
    return {3};
  }
  int n = (rest[3] - '0') * 10 + (rest[4] - '0');
  if (c == 'X') {
    // To column n: from the first, n - 1 to the right.
    out.ansi("\r");
    if (n > 1) out.ansi("\x1b[" + std::to_string(n - 1) + "C");
  } else if (c == 'Y') {
    out.undrawn(rest.substr(0, 3));  // a row alone, the column kept: no sequence of the reader's
  } else if (n > 0) {
    out.ansi("\x1b[" + std::to_string(n) + std::string(1, c));
  }
  return {5};
}

/// Mystic's two-letter codes.
void letter_code(std::string_view code, Output& out) {
  std::string_view name = code.substr(1);
  if (name == "CL") {
    out.ansi("\x1b[2J");
  } else if (name == "CR") {
    out.ansi("\r\n");
  } else if (name == "BN") {
    out.value(out.values.board_name);
  } else if (name == "SN") {
    out.value(out.values.sysop_name);
  } else if (name == "UH" || name == "UN") {
    out.value(out.values.caller_name);
  } else if (name == "DA") {
    out.value(out.date('/'));
  } else if (name == "TI") {
    out.value(out.values.time);
  } else if (name != "PA") {  // a pause leaves nothing on the screen
    out.undrawn(code);
  }
}

}  // namespace

Step pipe_code(std::string_view rest, Output& out) {
  if (rest[0] != '|') return {};
  if (rest.size() < 3) return {0, true};
  char a = rest[1], b = rest[2];
  if (digit(a) && digit(b)) {
    colour_code((a - '0') * 10 + (b - '0'), rest.substr(0, 3), out);
  } else if (a == '#' && digit(b)) {
    out.set_attribute(wwiv_colours[b - '0']);
  } else if (a == '@') {
    wwiv_macro(b, rest.substr(0, 3), out);
  } else if (a == '[') {
    return cursor_code(rest, out);
  } else if (upper(a) && upper(b)) {
    letter_code(rest.substr(0, 3), out);
  } else {
    return {};  // a '|' of the text
  }
  return {3};
}

Step wwiv_code(std::string_view rest, Output& out) {
  if (rest[0] != ctrl_c) return pipe_code(rest, out);
  if (rest.size() < 2) return {0, true};
  if (digit(rest[1])) {
    out.set_attribute(wwiv_colours[rest[1] - '0']);
  } else {
    out.undrawn(rest.substr(0, 2));
  }
  return {2};
}

}  // namespace daygem::codes
