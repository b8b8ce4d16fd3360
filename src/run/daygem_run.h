// One run of the program, from the cleared screen to the end of the run.
#pragma once

#include "platform/platform.h"

namespace daygem {

/// Runs every stage in order and handles whatever error is raised on the
/// way; returns the exit status, which is always 0.
int run_daygem(Platform& platform);

}  // namespace daygem
