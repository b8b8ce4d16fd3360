/*
 * Checks the forms that stand beside the board's screens under other extensions, and tells what
 * the display file's matching forms will take. read_sibling_sets looks at the files once and fills
 * the maps; after that set_of, the report and both printers work from what it found. installed_for
 * picks the screen a share really puts up, and set_of turns that screen into one member per
 * extension. The members point into the SiblingSets, which must outlive them.
 */
#include "check/views/sibling_sets.h"

#include <set>
#include <utility>

#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "check/views/day_words.h"
#include "check/views/table_rows.h"
#include "screens/screen_paths.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

/// The screens each once, by the name the run gives them, the default last.
std::vector<const ScreenCheck*> every_screen(const Board& board) {
  std::vector<const ScreenCheck*> screens;
  std::set<std::string> seen;
  // Names are compared in upper case, so Xmas.bbs and XMAS.BBS count as one screen; the first one
  // visited is kept.
  board.visit([&](const RoleScreen& role) {
    if (seen.insert(upper_case(role.screen.name)).second) screens.push_back(&role.screen);
  });
  return screens;
}

std::string dotted(const std::string& extension) { return "." + extension; }

}  // namespace

// The lookup is by upper-case form name, and at() throws for a name read_sibling_sets has not
// checked, so screen must be the default or one of the board's, and extension one of those asked
// for.
const ScreenCheck& SiblingSets::of(std::string_view screen, std::string_view extension) const {
  return files.at(upper_case(sibling_name(screen, extension)));
}

SiblingSets read_sibling_sets(FileSystem& files, const Board& board, const std::vector<std::string>& extensions) {
  SiblingSets sets{extensions, {}, {}, {}};
  for (const std::string& extension : extensions) {
    const std::string form = sibling_name(board.config().target_file, extension);
    // Must be filled before look runs, which takes the target's facts from here with at() to check
    // a form against them.
    sets.targets[extension] = files.file_facts(board.config().target_dir + form);
    if (std::string words = board_file_words(files, board.config(), board.reading.name, form); !words.empty())
      sets.board_files[extension] = std::move(words);
  }
  // Two screens can share a form, as XMAS.BBS and XMAS.ANS would share XMAS.ASC; the key test
  // keeps such a file from being checked twice.
  auto look = [&](std::string_view screen) {
    for (const std::string& extension : extensions) {
      const std::string name = sibling_name(screen, extension);
      std::string key = upper_case(name);
      if (!sets.files.contains(key))
        sets.files.emplace(std::move(key), check_screen(files, board.config(), name, sets.targets.at(extension)));
    }
  };
  // Named as the run names it when it stands in: DAYGEM.ASC.
  look(default_screen_name);
  for (const ScreenCheck* screen : every_screen(board)) look(screen->name);
  return sets;
}

// Null means that no screen goes up, because the run ends fatally. Otherwise the result points at
// the share's own screen or at fallback itself, so both must outlive it.
const ScreenCheck* installed_for(const Share& share, const ScreenCheck& fallback) {
  // Draws that found no name have no wanted screen, and are settled here because outcome_of needs
  // one to look at.
  if (!share.wanted) return fallback.installs() ? &fallback : nullptr;
  switch (outcome_of(*share.wanted, fallback)) {
    case Outcome::installed: return share.wanted;
    case Outcome::stand_in: return &fallback;
    case Outcome::fatal: break;
  }
  return nullptr;
}

// Gives one member per extension, in the order asked for, even where nothing is installed: such a
// member has neither source nor lacking, and its form stays as it is.
std::vector<SetMember> set_of(const Board& board, const SiblingSets& sets, const ScreenCheck* installed) {
  std::vector<SetMember> members;
  for (const std::string& extension : sets.extensions) {
    SetMember member{sibling_name(board.config().target_file, extension)};
    if (installed) {
      const ScreenCheck& own = sets.of(installed->name, extension);
      const ScreenCheck& stand_in = sets.of(default_screen_name, extension);
      if (sibling_there(own)) {
        member.source = &own;
      } else {
        // Kept even when the default steps in, so that the words can give the reason. If XMAS.ASC
        // is missing and DAYGEM.ASC is there, source is DAYGEM.ASC and lacking is XMAS.ASC; if
        // both are missing, source stays null.
        member.lacking = &own;
        if (&stand_in != &own && sibling_there(stand_in)) member.source = &stand_in;
      }
    }
    members.push_back(member);
  }
  return members;
}

// The two pointers make four cases, tested in this order: source alone, source with lacking,
// lacking alone, and neither.
std::string member_words(const SetMember& member) {
  if (member.source && !member.lacking) return "takes " + shown(member.source->path);
  if (member.source)
    return "takes " + shown(member.source->path) + ", as " + shown(member.lacking->name) + " is " +
           fault_words(*member.lacking);
  if (member.lacking) {
    // When the form that fails is the default's own, the closing words about a default would say
    // it twice.
    const bool is_default = same_ignoring_case(member.lacking->name,
                                               sibling_name(default_screen_name, extension_of(member.lacking->name)));
    return "stays as it is: " + shown(member.lacking->name) + " is " + fault_words(*member.lacking) +
           (is_default ? "" : ", and no default form stands in");
  }
  return "stays as it is: the run installs no screen";
}

// Works through one extension at a time and adds its findings in order: first what stops the
// target from being replaced, then refused forms, then the screens without a form or word that
// there are none.
void report_siblings(const Board& board, const SiblingSets& sets, Findings& findings) {
  const std::vector<const ScreenCheck*> screens = every_screen(board);
  for (const std::string& extension : sets.extensions) {
    const std::string target = shown(sibling_name(board.config().target_file, extension));
    // What the run can't replace stays as it is, whatever the screens.
    const FileFacts& facts = sets.targets.at(extension);
    const std::string path = shown(board.config().target_dir + sibling_name(board.config().target_file, extension));
    // Ends the extension here: with a target the run leaves alone, the state of the screens' forms
    // makes no difference. The link and directory cases below only warn, and go on to the forms.
    if (auto own = sets.board_files.find(extension); own != sets.board_files.end()) {
      findings.push_back({Severity::problem, "--also " + extension + " names " + path + ", which is " + own->second +
                                                 ": the run never replaces it, and the form stays as it is."});
      continue;
    }
    if (facts.refused_link)
      findings.push_back({Severity::warning, path + " is a link another user could have planted: the run never " +
                                                 "writes through it, and the form stays as it is."});
    else if (facts.kind == EntryKind::directory || facts.is_special())
      findings.push_back({Severity::warning, path + " is " + std::string(kind_words(facts.kind)) +
                                                 ", not a regular file: the run can't replace it, and the form " +
                                                 "stays as it is."});
    // A form the run refuses is a screen refused: a problem, whatever stands in.
    Finding refused(Severity::problem, "");
    // Holds upper-case names, so two screens with the same form add one detail and count once.
    std::set<std::string> refused_forms;
    for (const ScreenCheck* screen : screens) {
      // A screen that is not installed takes no form of its own.
      if (!screen->installs()) continue;
      const ScreenCheck& form = sets.of(screen->name, extension);
      if (form.refused() && refused_forms.insert(upper_case(form.name)).second)
        add_detail(refused, refusal_detail(form));
    }
    if (!refused_forms.empty()) {
      refused.text = counted(refused_forms.size(), "screen form", "screen forms") + " for " + target +
                     (refused_forms.size() == 1 ? " is" : " are") +
                     " refused, never read by the run (outside the screen directory, a link another user could "
                     "have planted, or readable by fewer users than " +
                     target + "):";
      findings.push_back(std::move(refused));
    }
    // A screen that can't be installed gives way to the default, form and all.
    std::vector<const ScreenCheck*> lacking;
    // Counts screens, not form files, so two screens that share an absent form are both listed.
    for (const ScreenCheck* screen : screens)
      if (screen->installs() && !sibling_there(sets.of(screen->name, extension))) lacking.push_back(screen);
    if (lacking.empty()) {
      findings.push_back(
          {Severity::ok, "Every screen has its " + dotted(extension) + " form beside it, for " + target + "."});
      continue;
    }
    // One fate holds for all the lacking screens: if the default is among them, its form is not
    // there, and the target stays as it is for the others too.
    const ScreenCheck& stand_in = sets.of(default_screen_name, extension);
    const std::string fate = sibling_there(stand_in) ? target + " takes " + shown(stand_in.name) + " instead"
                                                     : target + " stays as it is";
    // A single screen gets one sentence with its reason; from two on, the reasons become details
    // under a shared heading.
    if (lacking.size() == 1) {
      const ScreenCheck& sibling = sets.of(lacking.front()->name, extension);
      findings.push_back({Severity::warning, shown(lacking.front()->name) + " has no " + dotted(extension) +
                                                 " form: " + shown(sibling.path) + " is " + fault_words(sibling) +
                                                 ", so on its days " + fate + "."});
      continue;
    }
    Finding finding(Severity::warning, std::to_string(lacking.size()) + " screens have no " + dotted(extension) +
                                           " form: on their days " + fate + ":");
    for (const ScreenCheck* screen : lacking) {
      const ScreenCheck& sibling = sets.of(screen->name, extension);
      add_detail(finding, shown(sibling.path) + ": " + fault_words(sibling));
    }
    findings.push_back(std::move(finding));
  }
}

// Needs a plan with at least one day, as only the first is shown.
void print_day_sets(Console& console, const Board& board, const Plan& plan, const SiblingSets& sets) {
  const DayScreens& kind = *plan.days.front().screens;
  console.print_line("");
  print_wrapped(console, "The display file's other forms, with --also:");
  for (const Share& share : kind.shares) {
    if (kind.drawn && !share.drawn()) continue;
    const ScreenCheck* installed = installed_for(share, *plan.fallback);
    if (kind.drawn) {
      console.print_text("  ");
      print_wrapped(console,
                    "when " + (installed ? shown(installed->name) : std::string("no screen")) + " goes up:", 2);
    }
    for (const SetMember& member : set_of(board, sets, installed)) {
      console.print_text(kind.drawn ? "    " : "  ");
      print_wrapped(console, shown(member.target) + " " + member_words(member), kind.drawn ? 6 : 4,
                    state_colour(member.source && !member.lacking ? Severity::ok : Severity::warning));
    }
  }
}

void print_plan_sets(Console& console, const Board& board, const Plan& plan, const SiblingSets& sets) {
  console.print_line("");
  print_wrapped(console, "The display file's other forms, with --also:");
  console.print_line("");
  print_row(console, "date", "form", "takes", Severity::ok);
  for (const PlannedDay& day : plan.days) {
    const DayScreens& kind = *day.screens;
    // The ordinary days are told once, at the end, as the plan tells them.
    if (!kind.holiday) continue;
    for (const Share& share : kind.shares) {
      if (kind.drawn && !share.drawn()) continue;
      for (const SetMember& member : set_of(board, sets, installed_for(share, *plan.fallback)))
        print_row(console, dated(day.date), shown(member.target), member_words(member),
                  member.source && !member.lacking ? Severity::ok : Severity::warning);
    }
  }
  // ordinary may be null, and a plan can have no ordinary days to count; either way no group is
  // added after the holidays.
  if (plan.ordinary && plan.ordinary_days() > 0) {
    const std::string others = std::to_string(plan.ordinary_days()) + " other days";
    for (const Share& share : plan.ordinary->shares) {
      if (plan.ordinary->drawn && !share.drawn()) continue;
      for (const SetMember& member : set_of(board, sets, installed_for(share, *plan.fallback)))
        print_row(console, others, shown(member.target), member_words(member),
                  member.source && !member.lacking ? Severity::ok : Severity::warning);
    }
  }
}

}  // namespace daygem
