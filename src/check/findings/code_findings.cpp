/*
 * Reduces the colour codes of a board's screens to at most one note on how the previews draw them.
 * A family named on the board settles the matter at once and no screen is looked at. Otherwise the
 * screens are visited, their families tallied, and a note is pushed only if some screen is not
 * plain ANSI.
 */
#include "check/findings/code_findings.h"

#include <map>
#include <set>
#include <string>

namespace daygem {

std::string_view code_family_words(CodeFamily family) {
  // With no default case, a compiler that checks switches can point out a new family left without
  // words.
  switch (family) {
    case CodeFamily::ansi: return "ANSI escape sequences alone";
    case CodeFamily::synchronet: return "Synchronet's Ctrl-A codes";
    case CodeFamily::pipe: return "pipe codes (Mystic, Renegade, WWIV 5)";
    case CodeFamily::wwiv: return "WWIV's heart codes";
    case CodeFamily::pcboard: return "PCBoard's @X codes";
    case CodeFamily::wildcat: return "Wildcat!'s @ codes";
  }
  return "";
}

void report_codes(const Board& board, Findings& findings) {
  if (board.codes_named) {
    findings.push_back({Severity::note,
                        FindingKind::codes_named,
                        std::string(code_family_name(*board.codes_named)),
                        {},
                        "The previews (--show, the page) draw every screen as " +
                            std::string(code_family_words(*board.codes_named)) + " (" +
                            unbroken("--codes " + std::string(code_family_name(*board.codes_named))) + ")."});
    return;
  }
  // Each file once, however many roles it has.
  std::set<std::string> seen;
  // Being ordered by family, the map lists the families in the same order every time, whatever
  // order the screens are visited in.
  std::map<CodeFamily, std::size_t> found;
  std::size_t screens = 0;
  board.visit([&](const RoleScreen& role) {
    // The path is entered in seen only once the role is known to install, so a role that does not
    // cannot hide a later one with the same path.
    if (!role.screen.installs() || !seen.insert(role.screen.path).second) return;
    // ANSI screens count here too: three coded screens among ten read as "in 3 of 10 screens".
    ++screens;
    CodeFamily family = board.codes_of(role.screen).family;
    if (family != CodeFamily::ansi) ++found[family];
  });
  if (found.empty()) return;
  std::string text = "The previews (--show, the page) draw the screens in the codes found in their bytes: ";
  bool first = true;
  for (const auto& [family, count] : found) {
    text += (first ? "" : "; ") + std::string(code_family_words(family)) + " in " + std::to_string(count) + " of " +
            std::to_string(screens) + (screens == 1 ? " screen" : " screens");
    first = false;
  }
  text += ". " + unbroken("--codes NAME") + " names them where that is wrong.";
  std::string families;
  for (const auto& [family, count] : found)
    families += (families.empty() ? "" : " ") + std::string(code_family_name(family));
  findings.push_back({Severity::note, FindingKind::codes_found, families, figures_of(screens), std::move(text)});
}

}  // namespace daygem
