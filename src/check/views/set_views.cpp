/*
 * Tells in words what the display file's forms take, from the sets already held by the plan's
 * shares. Both printers return at once where the board has no sets, and both get their sentence
 * from member_words and their severity from whole(). One writes an indented list for a single day,
 * the other table rows for the holidays, followed by one group for the ordinary days.
 */
#include "check/views/set_views.h"

#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "check/views/day_words.h"
#include "check/views/table_rows.h"
#include "screens/screen_paths.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

/// A row for each form of each share that goes up on the days `when`.
void set_rows(Console& console, const std::string& when, const DayScreens& kind) {
  for (const Share& share : kind.shares)
    for (const SetMember& member : share.set)
      print_row(console, when, shown(member.target), member_words(member),
                member.whole() ? Severity::ok : Severity::warning);
}

}  // namespace

std::string member_words(const SetMember& member) {
  // The order of the tests matters: a member that is whole must have a source, and one with a
  // source that is not whole is taken to have a lacking form, which is dereferenced without a
  // further test.
  if (member.whole()) return "takes " + shown(member.source->path);
  if (member.source)
    return "takes " + shown(member.source->path) + ", as " + shown(member.lacking->name) + " is " +
           fault_words(*member.lacking);
  if (member.lacking) {
    // Where the lacking form is the default's own, such as DAYGEM.ASC, saying that no default
    // stands in would only repeat it.
    const bool is_default = same_ignoring_case(member.lacking->name,
                                               sibling_name(default_screen_name, extension_of(member.lacking->name)));
    return "stays as it is: " + shown(member.lacking->name) + " is " + fault_words(*member.lacking) +
           (is_default ? "" : ", and no default form stands in");
  }
  return "stays as it is: the run installs no screen";
}

void print_day_sets(Console& console, const Board& board, const Plan& plan) {
  if (board.sets.empty()) return;
  // Takes the first planned day, so the plan must hold at least one.
  const DayScreens& kind = *plan.days.front().screens;
  console.print_line("");
  print_wrapped(console, "The display file's other forms, with --also:");
  for (const Share& share : kind.shares) {
    if (kind.drawn && !share.drawn()) continue;
    if (kind.drawn) {
      const ScreenCheck* installed = installed_for(share, *plan.fallback);
      console.print_text("  ");
      print_wrapped(console,
                    "when " + (installed ? shown(installed->name) : std::string("no screen")) + " goes up:", 2);
    }
    for (const SetMember& member : share.set) {
      console.print_text(kind.drawn ? "    " : "  ");
      print_wrapped(console, shown(member.target) + " " + member_words(member), kind.drawn ? 6 : 4,
                    state_colour(member.whole() ? Severity::ok : Severity::warning));
    }
  }
}

void print_plan_sets(Console& console, const Board& board, const Plan& plan) {
  if (board.sets.empty()) return;
  console.print_line("");
  print_wrapped(console, "The display file's other forms, with --also:");
  console.print_line("");
  print_row(console, "date", "form", "takes", Severity::ok);
  // The ordinary days are told once, at the end, as the plan tells them.
  for (const PlannedDay& day : plan.days)
    if (day.screens->holiday) set_rows(console, dated(day.date), *day.screens);
  if (plan.ordinary && plan.ordinary_days() > 0)
    set_rows(console, std::to_string(plan.ordinary_days()) + " other days", *plan.ordinary);
}

}  // namespace daygem
