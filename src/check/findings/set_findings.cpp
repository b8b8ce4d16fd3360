#include "check/findings/set_findings.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "screens/screen_paths.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

std::string dotted(const std::string& extension) { return "." + extension; }

/// What the run can't replace stays as it is, whatever the screens: false
/// where the form's file is the board's own and the screens' forms don't matter.
bool report_form_file(const Board& board, const std::string& extension, Findings& findings) {
  const ScreenSets& sets = board.sets;
  const FileFacts& facts = sets.targets.at(extension);
  const std::string path = shown(board.config().target_dir + sibling_name(board.config().target_file, extension));
  if (auto own = sets.board_files.find(extension); own != sets.board_files.end()) {
    findings.push_back({Severity::problem,
                        FindingKind::form_is_board_file,
                        path,
                        {},
                        "--also " + extension + " names " + path + ", which is " + own->second +
                            ": the run never replaces it, and the form stays as it is."});
    return false;
  }
  if (facts.refused_link)
    findings.push_back({Severity::warning,
                        FindingKind::form_link_planted,
                        path,
                        {},
                        path + " is a link another user could have planted: the run never " +
                            "writes through it, and the form stays as it is."});
  else if (facts.kind == EntryKind::directory || facts.is_special())
    findings.push_back({Severity::warning,
                        FindingKind::form_not_regular,
                        path,
                        {},
                        path + " is " + std::string(kind_words(facts.kind)) +
                            ", not a regular file: the run can't replace it, and the form " + "stays as it is."});
  return true;
}

// A form the run refuses is a screen refused: a problem, whatever stands in.
void report_refused_forms(const Board& board, const std::vector<const ScreenCheck*>& screens,
                          const std::string& extension, const std::string& target, Findings& findings) {
  Finding refused(Severity::problem, FindingKind::forms_refused, target, {}, "");
  std::set<std::string> refused_forms;
  for (const ScreenCheck* screen : screens) {
    // A screen that is not installed takes no form of its own.
    if (!screen->installs()) continue;
    const ScreenCheck& form = board.form(screen->name, extension);
    if (form.refused() && refused_forms.insert(upper_case(form.name)).second) add_detail(refused, refusal_detail(form));
  }
  if (refused_forms.empty()) return;
  refused.text = counted(refused_forms.size(), "screen form", "screen forms") + " for " + target +
                 (refused_forms.size() == 1 ? " is" : " are") +
                 " refused, never read by the run (outside the screen directory, a link another user could "
                 "have planted, or readable by fewer users than " +
                 target + "):";
  refused.figures = figures_of(refused_forms.size());
  findings.push_back(std::move(refused));
}

// A screen that can't be installed gives way to the default, form and all.
void report_lacking_forms(const Board& board, const std::vector<const ScreenCheck*>& screens,
                          const std::string& extension, const std::string& target, Findings& findings) {
  std::vector<const ScreenCheck*> lacking;
  for (const ScreenCheck* screen : screens)
    if (screen->installs() && !sibling_there(board.form(screen->name, extension))) lacking.push_back(screen);
  if (lacking.empty()) {
    findings.push_back({Severity::ok,
                        FindingKind::forms_all_there,
                        target,
                        {},
                        "Every screen has its " + dotted(extension) + " form beside it, for " + target + "."});
    return;
  }
  const ScreenCheck& stand_in = board.form(default_screen_name, extension);
  const std::string fate = sibling_there(stand_in) ? target + " takes " + shown(stand_in.name) + " instead"
                                                   : target + " stays as it is";
  if (lacking.size() == 1) {
    const ScreenCheck& sibling = board.form(lacking.front()->name, extension);
    findings.push_back({Severity::warning, FindingKind::form_missing, lacking.front()->name, figures_of(1),
                        shown(lacking.front()->name) + " has no " + dotted(extension) + " form: " +
                            shown(sibling.path) + " is " + fault_words(sibling) + ", so on its days " + fate + "."});
    return;
  }
  Finding finding(
      Severity::warning, FindingKind::forms_missing, target, figures_of(lacking.size()),
      std::to_string(lacking.size()) + " screens have no " + dotted(extension) + " form: on their days " + fate + ":");
  for (const ScreenCheck* screen : lacking) {
    const ScreenCheck& sibling = board.form(screen->name, extension);
    add_detail(finding, shown(sibling.path) + ": " + fault_words(sibling));
  }
  findings.push_back(std::move(finding));
}

}  // namespace

void report_siblings(const Board& board, Findings& findings) {
  const std::vector<const ScreenCheck*> screens = every_screen(board);
  for (const std::string& extension : board.sets.extensions) {
    const std::string target = shown(sibling_name(board.config().target_file, extension));
    if (!report_form_file(board, extension, findings)) continue;
    report_refused_forms(board, screens, extension, target, findings);
    report_lacking_forms(board, screens, extension, target, findings);
  }
}

}  // namespace daygem
