// A year's plan as a page: the calendar with a legend of its colours, the
// holidays as --plan lists them (those hidden or turned OFF too) and the
// ordinary days, each screen with a picture of it as installed.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "check/model/board.h"
#include "check/model/plan.h"

namespace daygem {

/// A file the run installs, pictured once however many days install it.
struct PagePicture {
  std::string screen;  // as the run names it
  std::string path;    // where the run opens it
  std::string file;    // the picture beside the page; empty when there is none
  std::string note;    // why there is no picture; empty when there is one
  int width = 0;       // in pixels, when there is a picture
  int height = 0;
  const ScreenCheck* of = nullptr;    // the file pictured
  std::string sauce{};                // the screen's SAUCE title, author and group, when it has them
  std::string credit_unseen{};        // why callers never see the credit; empty when they do
  std::size_t screen_rows = 0;        // the rows of a screen too tall to picture whole; 0 otherwise
  std::chrono::year_month_day day{};  // the first day that installs it: the date its codes print
  ScreenCodes codes{};                // what it is drawn in
  std::vector<UndrawnCode> undrawn{};
};

/// The pictures of a year's page, numbered in the page's order; named, not yet drawn.
class PagePictures {
 public:
  explicit PagePictures(const Plan& plan);

  /// The picture of what goes up for `share`: its screen, or DAYGEM.BBS in
  /// its place; none where the run ends with a fatal report.
  std::optional<std::size_t> of(const Share& share) const;

  std::vector<PagePicture> pictures;

 private:
  const ScreenCheck* installed(const Share& share) const;
  void add(const Share& share, std::chrono::year_month_day day);

  const ScreenCheck* fallback_;
  std::map<std::string, std::size_t> by_path_;
};

/// No date planned ends the run with a fatal report.
bool page_ready(const Plan& plan);

/// The days as the page's reader knows them.
struct PageDays {
  std::optional<std::chrono::year_month_day> today;          // marked where the year planned has it
  std::chrono::weekday first_weekday = std::chrono::Sunday;  // each week's first column
};

/// The page as HTML that needs nothing but the pictures beside it.
std::string page_html(const Board& board, const Plan& plan, const PagePictures& pictures, const PageDays& days = {});

}  // namespace daygem
