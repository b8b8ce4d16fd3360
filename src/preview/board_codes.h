// The colour codes of bulletin-board packages, drawn as each board sends
// them to an ANSI caller: Synchronet's Ctrl-A codes, pipe codes (Mystic,
// Renegade, ENiGMA½, WWIV 5), WWIV's heart codes, PCBoard's @X codes and
// Wildcat!'s @bf@ codes. A code that prints a value prints the caller's;
// one that is not drawn is counted, never shown as glyphs.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preview/ansi_art.h"

namespace daygem {

/// Whose codes a screen holds; `ansi` for escape sequences alone.
enum class CodeFamily { ansi, synchronet, pipe, wwiv, pcboard, wildcat };

/// The family a name gives, in any letter case: "ansi", "synchronet",
/// "pipe" or "mystic", "wwiv", "pcboard", "wildcat"; nullopt for another.
std::optional<CodeFamily> code_family_named(std::string_view name);
/// The family's own name, as code_family_named() takes it.
std::string_view code_family_name(CodeFamily family);
/// The family whose codes the bytes (up to a Ctrl-Z) hold the most of;
/// `ansi` where they hold none.
CodeFamily detect_codes(std::string_view bytes);

/// What codes that print a value print.
struct BoardValues {
  std::string board_name = "DayGem BBS";
  std::string sysop_name = "Sysop";
  std::string caller_name = "Sample Caller";
  int year = 2026;  // the day pictured
  int month = 1;
  int day = 1;
  std::string time = "12:00";
};

/// A code the drawing does not show, made visible ("^AE", "@HANGUP@"), and
/// how many times the screen has it.
struct UndrawnCode {
  std::string code;
  std::size_t count = 0;
  bool operator==(const UndrawnCode&) const = default;
};

struct CodedScreen {
  ScreenArt art;
  std::vector<UndrawnCode> undrawn;  // in the order the screen first has them
};

/// The bytes drawn as draw_ansi() draws them, the family's codes taking
/// effect as the board makes them; escape sequences among them too.
CodedScreen draw_coded(std::string_view bytes, CodeFamily family, const BoardValues& values);

/// draw_coded() of bytes that come piece by piece, as ArtDrawing draws them.
class CodedDrawing {
 public:
  CodedDrawing(CodeFamily family, const BoardValues& values, bool ice = false);
  CodedDrawing(const CodedDrawing&) = delete;
  CodedDrawing& operator=(const CodedDrawing&) = delete;
  ~CodedDrawing();

  void feed(std::string_view bytes);
  /// nullopt where ArtDrawing::finish() gives none: feed the bytes again
  /// to a CodedDrawing with the other `ice`.
  std::optional<CodedScreen> finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace daygem
