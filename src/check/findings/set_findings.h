// What the screens in sets (--also EXT) come to for the night: each form of
// the display file the run can't replace, and each screen without its form.
#pragma once

#include "check/findings/findings.h"
#include "check/model/board.h"

namespace daygem {

/// Every screen without its sibling, for each extension.
void report_siblings(const Board& board, Findings& findings);

}  // namespace daygem
