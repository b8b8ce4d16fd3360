// The greeting and the list of ordinary-day screens with today's date.
#pragma once

#include "console/console.h"
#include "core/run_state.h"

namespace daygem {

void show_greeting(Console& console, const ScreenConfig& config);
void show_list(Console& console, const RunState& state);

}  // namespace daygem
