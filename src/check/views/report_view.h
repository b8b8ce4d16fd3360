// The check report: what the night's run would meet on the board, finding
// by finding, and the verdict.
#pragma once

#include <chrono>

#include "check/model/board.h"
#include "check/model/board_packages.h"
#include "check/model/config_reading.h"
#include "check/views/sibling_sets.h"
#include "console/console.h"

namespace daygem {

/// True when nothing found is a problem. `today`: where the holidays that
/// meet, and those that keep a wrong date, are looked for from.
/// `quiet`: the problems and warnings alone, for a nightly log. `sets`:
/// the screens' other forms, with --also. `variants`: the board software's
/// own screens beside the display file.
bool print_report(Console& console, const Board& board, std::chrono::year_month_day today, bool quiet = false,
                  const SiblingSets* sets = nullptr, const BoardVariants* variants = nullptr);

/// A configuration the run cannot read: it installs nothing, and says so.
void print_unreadable(Console& console, const ConfigReading& reading, bool quiet = false);

}  // namespace daygem
