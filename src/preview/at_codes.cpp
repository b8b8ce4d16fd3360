// The @-codes of PCBoard (its @-code list, pcbv407's @INFO: @Xbf, background
// then foreground, a background 8-F blinking; @CLS@, @MORE@, @USER@, ...)
// and Wildcat!'s colour codes (WCCOLORS.TXT: @bf@, background then
// foreground, in the attribute byte's bits).
#include <string>

#include "preview/code_translation.h"
#include "text/ascii.h"

namespace daygem::codes {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  char upper = ascii_upper(c);
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return -1;
}

/// The attribute two hex digits give, background first, or -1.
int attribute_of(char background, char foreground) {
  int b = hex_value(background), f = hex_value(foreground);
  return b < 0 || f < 0 ? -1 : b << 4 | f;
}

std::string first_name(const std::string& name) { return name.substr(0, name.find(' ')); }

/// PCBoard's words: true where the board acts on `word`, in upper case.
bool pcboard_word(const std::string& word, Output& out) {
  const BoardValues& values = out.values;
  if (word == "CLS") {
    out.ansi("\x1b[2J");
  } else if (word == "CLREOL") {
    out.ansi("\x1b[K");
  } else if (word == "USER") {
    out.value(values.caller_name);
  } else if (word == "FIRST") {
    out.value(first_name(values.caller_name));
  } else if (word == "BOARDNAME") {
    out.value(values.board_name);
  } else if (word == "DATE" || word == "SYSDATE") {
    out.value(out.date('-'));
  } else if (word == "TIME" || word == "SYSTIME") {
    out.value(values.time);
  } else if (word.starts_with("POS:") && word.size() > 4 && word.size() <= 6 &&
             word.find_first_not_of("0123456789", 4) == std::string::npos) {
    // To that column: from the first, one less to the right.
    int column = std::stoi(word.substr(4));
    out.ansi("\r");
    if (column > 1) out.ansi("\x1b[" + std::to_string(column - 1) + "C");
  } else {
    // A pause, a prompt for more, a beep: once the caller goes on, nothing is left.
    return word == "MORE" || word == "PAUSE" || word == "BEEP";
  }
  return true;
}

}  // namespace

Step pcboard_code(std::string_view rest, Output& out) {
  if (rest[0] != '@') return {};
  if (rest.size() < 4) return {0, true};
  if (ascii_upper(rest[1]) == 'X') {
    int attribute = attribute_of(rest[2], rest[3]);
    if (attribute >= 0) {
      out.set_attribute(static_cast<std::uint8_t>(attribute));
      return {4};
    }
  }
  Step word = at_word(rest);
  if (word.taken == 0) return word;
  std::string_view code = rest.substr(0, word.taken);
  if (!pcboard_word(upper_case(code.substr(1, code.size() - 2)), out)) out.undrawn(code);
  return word;
}

Step wildcat_code(std::string_view rest, Output& out) {
  if (rest[0] != '@') return {};
  if (rest.size() < 4) return {0, true};
  int attribute = attribute_of(rest[1], rest[2]);
  if (attribute >= 0 && rest[3] == '@') {
    out.set_attribute(static_cast<std::uint8_t>(attribute));
    return {4};
  }
  Step word = at_word(rest);
  if (word.taken == 0) return word;
  std::string_view code = rest.substr(0, word.taken);
  // Wildcat!'s words are in capitals; one in other letters is text.
  if (code.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos) return {};
  out.undrawn(code);
  return word;
}

}  // namespace daygem::codes
