// How a screen's fate reads in the reports and the views: what keeps it from
// being installed, and what the run does in its place.
#pragma once

#include <string>
#include <vector>

#include "check/findings/findings.h"
#include "check/model/board.h"
#include "check/model/plan.h"

namespace daygem {

/// Follows "is" or "are": "missing", "unreadable (ERROR # 75, ...)"; empty when nothing is wrong.
std::string fault_words(const ScreenCheck& screen);
/// A screen the run refuses, with what made it refuse it: the file it
/// reaches, a link's target and owners, or the two modes.
std::string refusal_detail(const ScreenCheck& screen);

/// What keeps the screen from being installed, in a few words ("missing");
/// empty when nothing does.
std::string screen_fault(const ScreenCheck& screen);

/// The screen's fate in a few words: "there", "missing: DAYGEM.BBS instead", ...
std::string outcome(const ScreenCheck& screen, const ScreenCheck& fallback);
Severity outcome_severity(const ScreenCheck& screen, const ScreenCheck& fallback);
Severity severity_of(Outcome outcome);

/// The fate of the draws that find no name: "never read: DAYGEM.BBS instead", ...
std::string nameless_fate(const ScreenCheck& fallback);

/// What falling back comes to: "the run installs DAYGEM.BBS instead", or its fatal report.
std::string fallback_words(const ScreenCheck& fallback);

/// Why a screen outside the board's directories is not shown: "it is /etc/passwd, ...".
std::string outside_words(const ScreenCheck& screen);

/// "NEWY.BBS XMAS.BBS".
std::string names_of(const std::vector<const ScreenCheck*>& screens);

}  // namespace daygem
