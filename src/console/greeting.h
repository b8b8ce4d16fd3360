// The greeting and the list of ordinary-day screens with today's date.
#pragma once

#include <string_view>

#include "console/console.h"
#include "core/screen_config.h"

namespace daygem {

void show_greeting(Console& console, const ScreenConfig& config);
/// The list, then today's date as "DECEMBER 25, 1992".
void show_list(Console& console, const ScreenConfig& config, std::string_view month_name, std::string_view day_text,
               std::string_view year_text);

}  // namespace daygem
