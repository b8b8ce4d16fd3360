// Settling today's screen file name.
#pragma once

#include "platform/platform.h"
#include "core/run_state.h"

namespace daygem {

/// The holiday screen, a random entry of the list, or the default screen;
/// reads the clock only when it draws.
void choose_screen(RunState& state, Clock& clock);

}  // namespace daygem
