// What the check finds of where the copy goes and what runs it: the display
// file, names that differ only in letter case, the command interpreter.
#pragma once

#include "check/findings/findings.h"
#include "check/model/board.h"

namespace daygem {

void report_display(const Board& board, bool directory_broken, Findings& findings);
/// The display file where it is the configuration itself, or a screen.
void report_display_self(const Board& board, Findings& findings);
void report_case_twins(const Board& board, Findings& findings);
void report_interpreter(const Board& board, Findings& findings);

}  // namespace daygem
