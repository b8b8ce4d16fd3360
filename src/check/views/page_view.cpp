/*
 * Puts together the year's page as one HTML string. page_html writes the opening with its style
 * and navigation bar, then hands the same string to one section writer after another, so the order
 * of the calls is the order on the page. The list of holidays and the ids of the screens are
 * worked out once and shared, which keeps the links of one section in step with the rows and
 * pictures of another. page_ready looks through the plan for a fatal share, and page_html uses it
 * to decide on a warning at the top.
 */
#include "check/views/page_view.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "check/views/page_parts.h"
#include "check/views/set_page.h"
#include "preview/html_text.h"

namespace daygem {

using namespace page_parts;

namespace {

/// The page's head and style, its title, what it shows and the bar of its parts.
std::string page_opening(const ScreenConfig& config, const std::string& year_text, bool with_forms) {
  // The board's name and directory are free text and go through html_text; year_text goes in as it
  // is, since the caller makes it from a number. In the style, a cell of class "holiday missing"
  // matches td.holiday, td.holiday.missing and td.missing. The rule naming two classes outranks
  // the others whatever their order, so such a cell is #ffc870 and not the #f4a6cf of td.missing.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>DayGem plan for " +
         year_text +
         "</title>\n<style>\n"
         "body { font-family: sans-serif; background: #fff; color: #000; margin: 0 1em 1em; }\n"
         "nav { position: sticky; top: 0; background: #fff; border-bottom: 1px solid #ccc; padding: 0.4em 0;"
         " z-index: 1; display: flex; flex-wrap: wrap; gap: 0.3em 1em; }\n"
         "nav a { white-space: nowrap; }\n"
         "h2, .screen { scroll-margin-top: 2.5em; }\n"
         ".months { display: flex; flex-wrap: wrap; gap: 1em; }\n"
         "table.month { border-collapse: collapse; }\n"
         "table.month td, table.month th { width: 2.6em; height: 2.6em; text-align: center; vertical-align: top;"
         " border: 1px solid #ccc; font-size: 80%; }\n"
         // Each meaning its own colour, far apart in hue and light, all dark text's background.
         "td.holiday { background: #9fdf9f; }\n"
         "td.holiday.missing { background: #ffc870; }\n"
         "td.missing, td.none, p.none { background: #f4a6cf; }\n"
         "td.off { background: #c8c8c8; }\n"
         "td[aria-current=\"date\"], td.today { outline: 3px solid #1f4fd1; outline-offset: -3px; font-weight: bold; }\n"
         "table.legend { margin-bottom: 1em; }\n"
         "table.legend td:first-child { width: 1.5em; border: 1px solid #999; }\n"
         // A wide table scrolls in its own box; the page never scrolls sideways.
         ".wide { max-width: 100%; overflow-x: auto; margin-bottom: 2em; }\n"
         "table.list { border-collapse: collapse; }\n"
         "table.list td, table.list th { border: 1px solid #ccc; padding: 0.2em 0.3em; text-align: left;"
         " vertical-align: top; }\n"
         // A date broken at its dash misreads.
         "table.list th, td.date, td.code { white-space: nowrap; }\n"
         "pre.form { overflow-x: auto; }\n"
         // Side by side where the window takes two nearly whole; one to a line, unscaled, on a narrower one.
         ".screens { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(100%, 36em), 1fr));"
         " gap: 0.5em 1.5em; }\n"
         ".screen h3 { margin: 0.6em 0 0.2em; font-size: 100%; }\n"
         ".screen p { margin: 0.2em 0; }\n"
         "img { image-rendering: pixelated; background: #000; max-width: 100%; height: auto; vertical-align: bottom; }\n"
         "</style>\n</head>\n<body>\n<h1 id=\"top\">DayGem plan for " +
         year_text +
         "</h1>\n<nav><a href=\"#top\">Top</a><a href=\"#calendar\">Calendar</a><a href=\"#holidays\">Holidays</a>"
         "<a href=\"#other\">Other days</a><a href=\"#screens\">Screens</a>" +
         (with_forms ? "<a href=\"#forms\">Other forms</a>" : "") + "</nav>\n<p>" + html_text(config.from_name) +
         ": the screens in " +
         (config.source_dir.empty() ? std::string("the board's directory") : html_text(config.source_dir)) +
         ", each pictured once under Screens as the run installs it, with its credit line.</p>\n";
}

}  // namespace

// Goes by the plan's kinds of day, not its dates. A fatal share counts only if it is also drawn,
// and a plan without kinds is ready.
bool page_ready(const Plan& plan) {
  return std::none_of(plan.kinds.begin(), plan.kinds.end(), [](const DayScreens& kind) {
    return std::any_of(kind.shares.begin(), kind.shares.end(),
                       [](const Share& share) { return share.drawn() && share.outcome == Outcome::fatal; });
  });
}

// The plan must have at least one day: the year is read from the first, and front() on an empty
// list is undefined.
std::string page_html(const Board& board, const Plan& plan, const PagePictures& pictures, const PageDays& days) {
  std::chrono::year year = plan.days.front().date.year();
  // The bar offers "Other forms" when the board has sets, the same board that sets_html gets
  // below.
  std::string html = page_opening(board.config(), std::to_string(static_cast<int>(year)), !board.sets.empty());
  if (!page_ready(plan)) html += "<p class=\"none\">On some days the run ends with a fatal report.</p>\n";
  // Shared by the calendar and the list, because a day in the calendar links to its row in the
  // list, as #d12-25 does.
  std::vector<ListedHoliday> listed = listed_holidays(plan);
  Screens screens{pictures, screen_ids(pictures)};
  Clock* zone = board.calendar.zone;
  calendar_section(html, listed, year, days, zone);
  holidays_section(html, listed, plan, screens, zone);
  other_days_section(html, board, plan, screens);
  screens_section(html, screens);
  html += sets_html(board, plan);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace daygem
