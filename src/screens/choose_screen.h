// Settling today's screen file name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "core/run_state.h"

namespace daygem {

/// The holiday screen, a random entry of the list, or the default screen;
/// reads the clock only when it draws.
void choose_screen(RunState& state, Clock& clock);

/// The screens a holiday is drawn from: those its line names, or CODE.BBS.
std::vector<std::string> holiday_screen_names(std::string_view code, const std::vector<std::string>& named);

}  // namespace daygem
