// The parts of the year's page, each section in a file of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "check/model/board.h"
#include "check/model/plan.h"
#include "check/views/page_view.h"

namespace daygem::page_parts {

/// The anchor of a day's row in the list of holidays, and of a holiday turned OFF.
std::string anchor(std::chrono::year_month_day date);
std::string off_anchor(std::chrono::year_month_day date);

/// A day the holiday's OBSERVED or SUBSTITUTE adds, not one of its own.
bool day_off_on(const Holiday& holiday, std::chrono::year_month_day date, Clock* zone);

/// Each holiday of the year as the list has it, by date: the one a day
/// shows, those it hides, and those DAYGEM.HOL turns OFF, as --plan lists them.
struct ListedHoliday {
  std::chrono::year_month_day date;
  const PlannedDay* day = nullptr;          // the day that shows it, hides it, or would have had it
  const PlanHoliday* hidden = nullptr;      // one the day does not show
  const RemovedHoliday* removed = nullptr;  // one turned OFF
  std::size_t more = 0;                     // the day's other holidays past those told one by one
};

std::vector<ListedHoliday> listed_holidays(const Plan& plan);

/// What the page knows of its pictures while it lists the days.
struct Screens {
  const PagePictures& pictures;
  std::vector<std::string> ids;
};

/// The page's anchor of each picture's screen: its name without the extension, made unique.
std::vector<std::string> screen_ids(const PagePictures& pictures);

/// The cell of what goes up: a link to its screen's picture, drawn once under Screens.
std::string picture_cell(const Screens& screens, const Share& share);

/// The year's months, each day a holiday has marked, and the legend.
void calendar_section(std::string& html, const std::vector<ListedHoliday>& listed, std::chrono::year year,
                      const PageDays& days, Clock* zone);

/// The list of the year's holidays, as --plan lists them.
void holidays_section(std::string& html, const std::vector<ListedHoliday>& listed, const Plan& plan,
                      const Screens& screens, Clock* zone);

/// The ordinary days: their rule, and each screen they may install.
void other_days_section(std::string& html, const Board& board, const Plan& plan, const Screens& screens);

/// Each screen the year installs, pictured once.
void screens_section(std::string& html, const Screens& screens);

}  // namespace daygem::page_parts
