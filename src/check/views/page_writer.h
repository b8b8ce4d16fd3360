// --plan YEAR --html DIR: the year's page and its pictures, written whole.
#pragma once

#include <string>

#include "check/model/board.h"
#include "check/model/plan.h"
#include "check/views/page_view.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// Whether this build writes pages: only one with libansilove draws their
/// pictures (DAYGEM_PAGES comes from the build).
inline constexpr bool pages_in_this_build = DAYGEM_PAGES;

/// How many threads draw a page's pictures: DAYGEM_CHECK_THREADS where it
/// is a number from 1 on, so that one thread can be asked for; otherwise
/// one for each processor.
unsigned picture_threads(CommandRunner& commands);

/// Writes DIR/index.html and a picture of each screen beside it, drawn on
/// `threads` threads, and says so on the console; built only where
/// pages_in_this_build. False when DIR can't take them or some date ends
/// the run with a fatal report.
bool write_plan_page(Console& console, FileSystem& files, const Board& board, const Plan& plan, const std::string& dir,
                     unsigned threads, const PageDays& days = {});

}  // namespace daygem
