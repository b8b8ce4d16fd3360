#include "check/findings/screen_refusals.h"

#include <unordered_set>

#include "calendar/holiday_file.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

/// Where the board names the screen of `role`: "line 9 of DAYGEM.CFG", "DAYGEM.HOL 12-25".
std::string where_named(const Board& board, const RoleScreen& role) {
  const ConfigReading& reading = board.reading;
  switch (role.role) {
    case ScreenRole::entry:
      return "line " + std::to_string(reading.line_of(ConfigField::random_file, role.entry)) + " of " +
             shown(reading.name);
    case ScreenRole::holiday: return std::string(holiday_file_name) + " " + std::string(role.when);
    case ScreenRole::ordinary: return "ordinary days";
    case ScreenRole::fallback: return "the default screen";
  }
  return "";
}

std::string refusal_words(ScreenRefusal refusal, bool one) {
  switch (refusal) {
    case ScreenRefusal::climbs_out:
      return one ? "screen name leaves the screen directory, so the run as root never reads it"
                 : "screen names leave the screen directory, so the run as root never reads them";
    case ScreenRefusal::leads_outside:
      return std::string(one ? "screen leads" : "screens lead") +
             " out of the screen directory, so the run as root never reads " + (one ? "it" : "them");
    case ScreenRefusal::planted_link:
      return std::string(one ? "screen is a link" : "screens are links") +
             " another user could have planted, which the run as root never follows";
    case ScreenRefusal::wider_readers:
      return std::string(one ? "screen is" : "screens are") +
             " readable by fewer users than the display file, so the run never copies " + (one ? "it" : "them");
    case ScreenRefusal::none: break;
  }
  return "";
}

FindingKind refusal_kind(ScreenRefusal refusal) {
  switch (refusal) {
    case ScreenRefusal::climbs_out: return FindingKind::screens_refused_climbing;
    case ScreenRefusal::leads_outside: return FindingKind::screens_refused_outside;
    case ScreenRefusal::planted_link: return FindingKind::screens_refused_planted;
    case ScreenRefusal::wider_readers: return FindingKind::screens_refused_readers;
    case ScreenRefusal::none: break;
  }
  return FindingKind::unsorted;
}

}  // namespace

void report_climbing(const Board& board, Findings& findings) {
  Finding climbing{Severity::warning, FindingKind::screen_names_climb, "", {}, ""};
  std::unordered_set<std::string> seen;
  std::size_t names = 0;
  const ConfigReading& reading = board.reading;
  board.visit([&](const RoleScreen& role) {
    const ScreenCheck& screen = role.screen;
    // A name the run refuses is told as a problem.
    if (!screen.climbs_out || screen.refused() || !seen.insert(screen.name).second) return;
    ++names;
    std::string where = where_named(board, role);
    std::string reaches = !screen.real_path.empty() ? shown(screen.real_path)
                          : screen.there()          ? shown(screen.path)
                                                    : shown(screen.path) + ", not there now";
    add_detail(climbing, where + ": " + shown(screen.name) + " reaches " + reaches);
  });
  if (names == 0) return;
  climbing.figures = figures_of(names);
  std::string directory = reading.config.source_dir.empty() ? std::string("this directory")
                                                            : shown(reading.config.source_dir);
  climbing.text = (names == 1 ? std::string("1 screen name climbs") : std::to_string(names) + " screen names climb") +
                  " out of the screen directory " + directory + ": the run installs the file " +
                  (names == 1 ? "it reaches" : "each reaches") + ", whatever it is, for every caller to see:";
  findings.push_back(std::move(climbing));
}

void report_refused(const Board& board, Findings& findings) {
  for (ScreenRefusal refusal : {ScreenRefusal::climbs_out, ScreenRefusal::leads_outside, ScreenRefusal::planted_link,
                                ScreenRefusal::wider_readers}) {
    Finding refused{Severity::problem, refusal_kind(refusal), "", {}, ""};
    std::unordered_set<std::string> seen;
    std::size_t names = 0;
    bool fallback = false;
    board.visit([&](const RoleScreen& role) {
      const ScreenCheck& screen = role.screen;
      if (screen.refusal != refusal || !seen.insert(screen.name).second) return;
      ++names;
      fallback = fallback || role.role == ScreenRole::fallback;
      add_detail(refused, where_named(board, role) + ": " + refusal_detail(screen));
    });
    if (names == 0) continue;
    refused.figures = figures_of(names);
    refused.text = std::to_string(names) + " " + refusal_words(refusal, names == 1) + ": " +
                   (fallback ? std::string("where the run falls back on ") + default_screen_name +
                                   ", it ends with a fatal report"
                             : "on " + std::string(names == 1 ? "its days " : "their days ") +
                                   fallback_words(*board.fallback)) +
                   ":";
    findings.push_back(std::move(refused));
  }
}

}  // namespace daygem
