// What the check finds of screen names that lead out of the screen
// directory, and of the screens the run refuses to copy.
#pragma once

#include "check/findings/findings.h"
#include "check/model/board.h"

namespace daygem {

/// Screen names that lead out of the screen directory, with the file each reaches.
void report_climbing(const Board& board, Findings& findings);
/// Screens the run never copies (judge_screen): each a problem, named with what made it refuse them.
void report_refused(const Board& board, Findings& findings);

}  // namespace daygem
