// A year's plan as a page: the calendar, the holidays and the ordinary days,
// each screen with a picture of it as installed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/config_reading.h"
#include "check/day_choice.h"
#include "platform/platform.h"

namespace daygem {

/// A screen the run installs, pictured once however many days install it.
struct PagePicture {
  std::string screen;  // as the run names it
  std::string path;    // where the run opens it
  std::string file;    // the picture beside the page; empty when there is none
  std::string note;    // why there is no picture; empty when there is one
  int width = 0;       // in pixels, when there is a picture
  int height = 0;
};

/// One of the screens a holiday's day installs.
struct PageScreen {
  std::string name;  // as the run names it
  std::string share;  // of the day, "100.0%" for a holiday of one screen
  bool there = false;
  std::string fate;                    // "there", "missing: DAYGEM.BBS instead", ...
  std::optional<std::size_t> picture;  // what is installed; none when the run ends with a fatal report
};

struct PageHoliday {
  CalendarDate date;
  std::string code;
  std::string name;
  std::string origin;               // "", or how DAYGEM.HOL changes it: "moved: EASTER (line 3)"
  std::vector<PageScreen> screens;  // one, or those the day draws from
  bool there() const;
};

struct PageDraw {
  std::string line;   // of DAYGEM.CFG; empty for the draws that find no name
  std::string screen;
  std::string share;  // "33.3%"
  std::string fate;
  std::optional<std::size_t> picture;
};

struct PlanPage {
  int year = 0;
  std::string board;       // the board's name
  std::string source_dir;  // where the screens are
  std::vector<PageHoliday> holidays;
  int ordinary_days = 0;
  std::string ordinary_rule;  // "drawn from the list by the time of day, random of 3"
  std::vector<PageDraw> draws;
  std::vector<PagePicture> pictures;
  bool ready = true;  // no date ends the run with a fatal report
};

/// The page's contents for `year`, holidays as DAYGEM.HOL leaves them; the
/// pictures are named, not yet drawn.
PlanPage plan_page(FileSystem& files, const ConfigReading& reading, int year);

/// The page as HTML that needs nothing but the pictures beside it.
std::string page_html(const PlanPage& page);

}  // namespace daygem
