// What the check tells of the colour codes in the board's screens: which
// board's codes the previews draw them in, and how that was told.
#pragma once

#include <string_view>

#include "check/findings/findings.h"
#include "check/model/board.h"

namespace daygem {

/// The family as the notes name it: "Synchronet's Ctrl-A codes".
std::string_view code_family_words(CodeFamily family);

/// One note where some screen the run may install carries codes, or --codes names them.
void report_codes(const Board& board, Findings& findings);

}  // namespace daygem
