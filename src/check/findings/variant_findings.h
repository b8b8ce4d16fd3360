// What the check finds of the board's own screens that its software shows
// in place of the display file, or beside it: the run never touches them,
// so they keep yesterday's look, or none of the day's.
#pragma once

#include "check/findings/findings.h"
#include "check/model/board_packages.h"

namespace daygem {

/// A warning for each variant, naming what to do about it.
void report_variants(const BoardVariants& variants, const ScreenConfig& config, Findings& findings);

}  // namespace daygem
