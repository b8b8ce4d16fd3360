// Board codes turned into the ANSI bytes the board sends for them, for the
// ANSI reader to draw: one reader keeps the cursor, the wrapping, the
// scrolling, iCE colours and the SAUCE record for every family.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "preview/board_codes.h"

namespace daygem::codes {

/// What the decoders write: ANSI bytes, and the codes they do not draw.
class Output {
 public:
  explicit Output(const BoardValues& values) : values(values) {}

  void ansi(std::string_view bytes) { text += bytes; }
  /// A value a code prints, its control bytes left out: a board name is
  /// no sequence.
  void value(std::string_view printed);
  /// The PC attribute (blink in bit 7) the colours are now, sent whole as
  /// one SGR as a board sends a change of colour.
  void set_attribute(std::uint8_t pc);
  std::uint8_t attribute() const { return attribute_; }
  /// A code not drawn, as the screen has it.
  void undrawn(std::string_view code);
  /// The pictured day as the board prints it, "12/25/26" by "/".
  std::string date(char separator) const;

  const BoardValues& values;
  std::uint8_t saved_attribute = 0x07;  // PCBoard's @X00 keeps one, @XFF takes it back
  bool at_end = false;                  // no more bytes come: a code runs to the end of those there are
  std::string text;
  std::vector<UndrawnCode> missed;

 private:
  std::uint8_t attribute_ = 0x07;
};

/// What a decoder made of the bytes at the start of `rest`: `taken` bytes
/// were one code (0: no code starts there; the byte is passed on), or
/// `need_more` where a code may run on past `rest`.
struct Step {
  std::size_t taken = 0;
  bool need_more = false;
};

/// The longest code any decoder reads: bytes held back for the next piece.
inline constexpr std::size_t longest_code = 96;

Step synchronet_code(std::string_view rest, Output& out);
Step pipe_code(std::string_view rest, Output& out);
Step wwiv_code(std::string_view rest, Output& out);
Step pcboard_code(std::string_view rest, Output& out);
Step wildcat_code(std::string_view rest, Output& out);
/// The attribute two hex digits give, the background first, or -1.
int hex_attribute(char background, char foreground);

/// A word between two '@' at the start of `rest` (Synchronet's, PCBoard's,
/// Wildcat!'s codes): letters, digits and ':', both '@' taken.
Step at_word(std::string_view rest);

/// A family's codes turned into ANSI piece by piece; the bytes from the
/// first Ctrl-Z (a SAUCE record) are passed on as they are.
class Translator {
 public:
  Translator(CodeFamily family, const BoardValues& values) : family_(family), out_(values) {}

  /// The ANSI bytes of `bytes`, a code that may run on into the next piece held back.
  std::string feed(std::string_view bytes) { return translate(bytes, false); }
  std::string finish() { return translate({}, true); }
  const std::vector<UndrawnCode>& undrawn() const { return out_.missed; }

 private:
  std::string translate(std::string_view bytes, bool last);
  Step decode(std::string_view rest);

  CodeFamily family_;
  Output out_;
  std::string held_;
  bool stopped_ = false;  // at the first Ctrl-Z
};

}  // namespace daygem::codes
