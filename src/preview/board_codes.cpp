/*
 * Finds which board package a screen was written for and draws it. Names map to families through
 * one table, and detect_codes() picks a family by counting the marks that give each one away.
 * Drawing is a chain of two stages held together in State: the translator rewrites the family's
 * codes as ANSI bytes, and the ANSI drawing turns those into cells. Bytes go in through feed() in
 * screen order, and finish() then empties both stages, the translator first.
 */
#include "preview/board_codes.h"

#include <array>

#include "preview/code_translation.h"
#include "text/ascii.h"

namespace daygem {

namespace {

// One accepted name and its family. Two names may share a family, and code_family_name() gives
// back the first of them in the table.
struct Named {
  std::string_view name;
  CodeFamily family;
};

// "pipe" has to stand before "mystic": the first row of a family is the name code_family_name()
// reports for it.
constexpr std::array<Named, 7> names = {{{"ansi", CodeFamily::ansi},
                                         {"synchronet", CodeFamily::synchronet},
                                         {"pipe", CodeFamily::pipe},
                                         {"mystic", CodeFamily::pipe},
                                         {"wwiv", CodeFamily::wwiv},
                                         {"pcboard", CodeFamily::pcboard},
                                         {"wildcat", CodeFamily::wildcat}}};

bool hex(char c) { return (c >= '0' && c <= '9') || (ascii_upper(c) >= 'A' && ascii_upper(c) <= 'F'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

/// Codes of each family the bytes hold, by what marks them beyond doubt.
struct Evidence {
  std::size_t ctrl_a = 0;  // Ctrl-A and a colour, an attribute or a clear
  std::size_t hearts = 0;
  std::size_t pipes = 0;  // |00 to |31
  std::size_t pcboard = 0;
  std::size_t wildcat = 0;

  // Looks at the start of `rest` alone, so the caller moves it on one byte at a time. "@X0F" and
  // "@0F@" can't both match, as X is no hex digit.
  void count(std::string_view rest) {
    std::string_view ctrl_a_codes = "KRGYBMCWkrgybmcw01234567HhIiNnLl";
    if (rest.size() >= 2 && rest[0] == '\x01' && ctrl_a_codes.find(rest[1]) != std::string_view::npos) ++ctrl_a;
    if (rest.size() >= 2 && rest[0] == '\x03' && digit(rest[1])) ++hearts;
    // The two digits are read as one number: |31 gives 3 * 10 + 1 = 31 and counts, |32 does not.
    if (rest.size() >= 3 && rest[0] == '|' && digit(rest[1]) && digit(rest[2]) &&
        (rest[1] - '0') * 10 + (rest[2] - '0') <= 31)
      ++pipes;
    if (rest.size() >= 4 && rest[0] == '@' && rest[1] == 'X' && hex(rest[2]) && hex(rest[3])) ++pcboard;
    if (rest.size() >= 4 && rest[0] == '@' && hex(rest[1]) && hex(rest[2]) && rest[3] == '@') ++wildcat;
  }
};

}  // namespace

std::optional<CodeFamily> code_family_named(std::string_view name) {
  for (const Named& n : names)
    if (same_ignoring_case(n.name, name)) return n.family;
  return std::nullopt;
}

std::string_view code_family_name(CodeFamily family) {
  for (const Named& n : names)
    if (n.family == family) return n.name;
  return "ansi";
}

CodeFamily detect_codes(std::string_view bytes) {
  Evidence evidence;
  // Four bytes are the longest mark count() looks for. Stopping at Ctrl-Z keeps the text of a
  // SAUCE record from counting as codes.
  for (std::size_t at = 0; at < bytes.size() && bytes[at] != '\x1a'; ++at) evidence.count(bytes.substr(at, 4));
  // WWIV's screens hold pipe codes beside their hearts; its decoder reads both.
  std::size_t wwiv = evidence.hearts > 0 ? evidence.hearts + evidence.pipes : 0;
  // On equal counts the earlier row wins, since a later one must be strictly greater. One heart
  // and two pipe codes give WWIV 3 against 2 for pipe, so a single heart is enough to beat plain
  // pipe codes.
  std::pair<std::size_t, CodeFamily> found[] = {{evidence.ctrl_a, CodeFamily::synchronet},
                                                {evidence.pcboard, CodeFamily::pcboard},
                                                {evidence.wildcat, CodeFamily::wildcat},
                                                {wwiv, CodeFamily::wwiv},
                                                {evidence.pipes, CodeFamily::pipe}};
  std::pair<std::size_t, CodeFamily> best{0, CodeFamily::ansi};
  for (const auto& f : found)
    if (f.first > best.first) best = f;
  return best.second;
}

// The translator's output keeps a reference to `values`, so it is bound to this copy and not to
// the caller's object, which may go away once the constructor returns.
struct CodedDrawing::State {
  State(CodeFamily family, const BoardValues& board, bool ice)
      : values(board), translator(family, values), drawing(ice) {}

  BoardValues values;  // before the translator, which reads them
  codes::Translator translator;
  ArtDrawing drawing;
};

CodedDrawing::CodedDrawing(CodeFamily family, const BoardValues& values, bool ice)
    : state_(std::make_unique<State>(family, values, ice)) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares it.
CodedDrawing::~CodedDrawing() = default;

void CodedDrawing::feed(std::string_view bytes) { state_->drawing.feed(state_->translator.feed(bytes)); }

std::optional<CodedScreen> CodedDrawing::finish() {
  // The translator may still hold the start of an unfinished code; what it makes of that must
  // reach the drawing before the drawing is closed.
  state_->drawing.feed(state_->translator.finish());
  std::optional<ScreenArt> art = state_->drawing.finish();
  if (!art) return std::nullopt;
  return CodedScreen{std::move(*art), state_->translator.undrawn()};
}

// The whole screen is at hand, so the SAUCE record is read first and the drawing starts with its
// iCE setting. That leaves no reason for a second pass with the other setting, which is why
// finish() is dereferenced unchecked.
CodedScreen draw_coded(std::string_view bytes, CodeFamily family, const BoardValues& values) {
  std::optional<SauceRecord> sauce = read_sauce(bytes);
  CodedDrawing drawing(family, values, sauce && sauce->ice);
  drawing.feed(bytes);
  return *drawing.finish();
}

}  // namespace daygem
