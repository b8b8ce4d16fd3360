// The one record of a run; each field is written by one stage and read by later ones.
#pragma once

#include <string>

#include "core/screen_config.h"

namespace daygem {

struct RunState {
  std::string month_day;                       // "12-25"
  std::string year_text;                       // "1992"
  std::string day_text;                        // "25"
  std::string month_name;                      // "DECEMBER", or empty
  std::string config_name = config_file_name;  // the file the configuration is read from
  ScreenConfig config;
  std::string screen_name;
  std::string own_extension;  // an --also refused: the display file's own
};

/// How a raised error is handled, by the stage the run has reached.
enum class ErrorRoute { report_config, recover_screen, fatal };

}  // namespace daygem
