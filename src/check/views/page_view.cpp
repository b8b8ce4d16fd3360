#include "check/views/page_view.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <set>

#include "calendar/date_pieces.h"
#include "calendar/holiday_file.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "check/views/code_notes.h"
#include "check/views/day_words.h"
#include "check/views/set_page.h"
#include "preview/ansi_art.h"
#include "preview/html_text.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

std::string anchor(std::chrono::year_month_day date) { return "d" + month_day_text(date); }

/// A day the holiday's OBSERVED or SUBSTITUTE adds, not one of its own.
bool day_off_on(const Holiday& holiday, std::chrono::year_month_day date, Clock* zone) {
  return holiday.day_off != DayOff::none && is_day_off(holiday, std::chrono::sys_days{date}, zone);
}

/// Whether a holiday's days each install a screen of their own.
bool screen_a_day(const Holiday& holiday) { return holiday.date.is_range() && names_places(holiday.screens); }

std::string origin_words(const PlanHoliday& planned) {
  if (planned.origin == HolidayOrigin::table) return "";
  if (planned.origin == HolidayOrigin::named)
    return line_names_words(*planned.holiday, std::string(holiday_file_name) + " line ");
  std::string how = planned.origin == HolidayOrigin::moved ? "moved by " : "added by ";
  return how + holiday_file_name + " line " + std::to_string(planned.holiday->line) + ": " + planned.holiday->date_text;
}

/// Every screen of the holiday can be installed.
bool all_there(const DayScreens& kind) {
  return std::all_of(kind.shares.begin(), kind.shares.end(),
                     [](const Share& share) { return share.wanted && share.wanted->installs(); });
}

/// The page's anchor of each picture's screen: its name without the extension, made unique.
std::vector<std::string> screen_ids(const PagePictures& pictures) {
  std::vector<std::string> ids;
  std::set<std::string> taken;
  for (const PagePicture& picture : pictures.pictures) {
    std::string stem;
    for (unsigned char ch : picture.screen.substr(0, picture.screen.rfind('.')))
      stem += (std::isalnum(ch) && ch < 0x80) || ch == '-' || ch == '_' ? static_cast<char>(ch) : '_';
    std::string id = "screen-" + stem;
    for (int n = 2; !taken.insert(id).second; ++n) id = "screen-" + stem + "-" + std::to_string(n);
    ids.push_back(id);
  }
  return ids;
}

/// What the page knows of its pictures while it lists the days.
struct Screens {
  const PagePictures& pictures;
  std::vector<std::string> ids;
};

/// The cell of what goes up: a link to its screen's picture, drawn once under Screens.
std::string picture_cell(const Screens& screens, const Share& share) {
  std::optional<std::size_t> index = screens.pictures.of(share);
  if (!index) return "<td class=\"none\">nothing is installed: the run ends with a fatal report</td>";
  const PagePicture& picture = screens.pictures.pictures[*index];
  std::string link = "<a href=\"#" + screens.ids[*index] + "\">" + html_text(picture.screen) + "</a>";
  if (picture.file.empty()) return "<td class=\"none\">" + link + ": no picture</td>";
  return "<td>" + link + "</td>";
}

/// A screen as installed, with its credit; the days link here.
void screen_section(std::string& html, const PagePicture& picture, const std::string& id) {
  html += "<div class=\"screen\" id=\"" + id + "\">\n<h3>" + html_text(picture.screen) + " <small>" +
          html_text(picture.path) + "</small></h3>\n";
  if (picture.file.empty()) {
    html += "<p class=\"none\">" + html_text(picture.screen) + ": no picture (" + html_text(picture.note) + ")</p>\n";
  } else {
    std::string file = html_text(picture.file);
    html += "<p><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + html_text(picture.screen) +
            " as installed\" width=\"" + std::to_string(picture.width) + "\" height=\"" +
            std::to_string(picture.height) + "\"></a></p>\n";
  }
  if (!picture.sauce.empty()) html += "<p><small>" + html_text(picture.sauce) + "</small></p>\n";
  if (picture.screen_rows > 0)
    html += "<p><small>" +
            html_text(picture.screen + " has " + std::to_string(picture.screen_rows) +
                      " rows: the picture shows the first " + std::to_string(art_max_rows)) +
            "</small></p>\n";
  if (!picture.credit_unseen.empty())
    html += "<p><small class=\"unseen\">" + html_text(picture.screen + " " + picture.credit_unseen) + "</small></p>\n";
  if (std::string codes = codes_note(picture.codes); !codes.empty())
    html += "<p><small>drawn as " + html_text(codes) + "</small></p>\n";
  if (std::string undrawn = undrawn_note(picture.undrawn); !undrawn.empty())
    html += "<p><small class=\"unseen\">" + html_text(undrawn) + "</small></p>\n";
  html += "</div>\n";
}

/// A day's cell in the calendar: a holiday shown, or one DAYGEM.HOL turned OFF on an ordinary day.
struct CalendarMark {
  const char* css_class;
  std::string target;  // the row of the list it links to
  std::string code;
  std::string title;
};

/// The colours of the calendar's cells, and of the lists' cells, as the legend tells them.
struct CellColour {
  const char* css_class;  // as the cells carry it; empty: no colour of its own
  const char* colour;
  const char* means;
};

constexpr CellColour cell_colours[] = {
    {"holiday", "green", "a holiday, every screen of it there"},
    {"holiday missing", "orange",
     "a holiday with a screen that can't be installed: DAYGEM.BBS goes up in its place, or the run ends with a "
     "fatal report where DAYGEM.BBS can't either"},
    {"off", "grey", "a holiday DAYGEM.HOL turns OFF: the day is an ordinary one"},
    {"", "white", "an ordinary day: a screen of the list, as under Other days"},
    {"missing", "pink", "in the lists: a screen that can't be installed, or a screen with no picture"},
};

/// Each holiday of the year as the list has it, by date: the one a day
/// shows, those it hides, and those DAYGEM.HOL turns OFF, as --plan lists them.
struct ListedHoliday {
  std::chrono::year_month_day date;
  const PlannedDay* day = nullptr;          // the day that shows it, hides it, or would have had it
  const PlanHoliday* hidden = nullptr;      // one the day does not show
  const RemovedHoliday* removed = nullptr;  // one turned OFF
  std::size_t more = 0;                     // the day's other holidays past those told one by one
};

std::vector<ListedHoliday> listed_holidays(const Plan& plan) {
  std::vector<ListedHoliday> listed;
  for (const PlannedDay& day : plan.days) {
    if (!day.screens->holiday) continue;
    listed.push_back({day.date, &day});
    for (const PlanHoliday& hidden : day.hidden) listed.push_back({day.date, &day, &hidden});
    if (day.hidden_more > 0) listed.push_back({day.date, &day, nullptr, nullptr, day.hidden_more});
  }
  std::chrono::sys_days first = std::chrono::sys_days{plan.days.front().date};
  for (const RemovedHoliday& off : plan.removed) {
    auto at = static_cast<std::size_t>((std::chrono::sys_days{off.date} - first).count());
    if (at < plan.days.size()) listed.push_back({off.date, &plan.days[at], nullptr, &off});
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const ListedHoliday& a, const ListedHoliday& b) { return a.date < b.date; });
  return listed;
}

std::string off_anchor(std::chrono::year_month_day date) { return "off" + month_day_text(date); }

std::map<std::chrono::year_month_day, CalendarMark> calendar_marks(const std::vector<ListedHoliday>& listed,
                                                                   Clock* zone) {
  std::map<std::chrono::year_month_day, CalendarMark> marks;
  for (const ListedHoliday& item : listed) {
    if (item.removed) continue;
    const Holiday& holiday = *item.day->screens->holiday->holiday;
    if (item.more > 0) {
      marks[item.date].title += "; " + std::to_string(item.more) + " more not shown";
    } else if (!item.hidden) {
      marks[item.date] = {all_there(*item.day->screens) ? "holiday" : "holiday missing", anchor(item.date),
                          holiday.code,
                          (holiday.name.empty() ? holiday.code : holiday.name) +
                              (day_off_on(holiday, item.date, zone) ? " (day off)" : "")};
    } else {
      marks[item.date].title += "; " + item.hidden->holiday->code +
                                (item.hidden->passed_over ? " missing" : " not shown");
    }
  }
  // A day turned OFF that another holiday still has stays that holiday's.
  for (const ListedHoliday& item : listed) {
    if (!item.removed || marks.contains(item.date)) continue;
    const Holiday& holiday = *item.removed->holiday;
    marks[item.date] = {"off", off_anchor(item.date), holiday.code,
                        (holiday.name.empty() ? holiday.code : holiday.name) + ", removed by " + holiday_file_name};
  }
  return marks;
}

void month_grid(std::string& html, const std::map<std::chrono::year_month_day, CalendarMark>& marks,
                std::chrono::year year, unsigned month, const PageDays& days_of) {
  using namespace std::chrono;
  constexpr const char* weekday_names[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
  year_month first{year, std::chrono::month{month}};
  unsigned opening = days_of.first_weekday.c_encoding();  // 0: Sunday
  unsigned lead = (weekday{sys_days{first / 1}}.c_encoding() + 7 - opening) % 7;
  unsigned days = static_cast<unsigned>((first / last).day());
  html += "<table class=\"month\"><caption>" + std::string(month_names[month - 1]) + "</caption>\n<tr>";
  for (unsigned i = 0; i < 7; ++i) html += std::string("<th>") + weekday_names[(opening + i) % 7] + "</th>";
  html += "</tr>\n<tr>";
  for (unsigned i = 0; i < lead; ++i) html += "<td></td>";
  for (unsigned day = 1, column = lead; day <= days; ++day, ++column) {
    if (column == 7) {
      html += "</tr>\n<tr>";
      column = 0;
    }
    year_month_day date = first / std::chrono::day{day};
    std::string today = date == days_of.today ? " aria-current=\"date\"" : "";
    auto mark = marks.find(date);
    if (mark == marks.end()) {
      html += "<td" + today + ">" + std::to_string(day) + "</td>";
      continue;
    }
    const CalendarMark& m = mark->second;
    html += std::string("<td class=\"") + m.css_class + "\"" + today + ">" + std::to_string(day) + "<br><a href=\"#" +
            m.target + "\" title=\"" + html_text(m.title) + "\">" + html_text(m.code) + "</a></td>";
  }
  html += "</tr>\n</table>\n";
}

void legend(std::string& html) {
  html += "<h3>What the colours mean</h3>\n<table class=\"legend\">\n";
  for (const CellColour& colour : cell_colours) {
    std::string css = *colour.css_class ? std::string(" class=\"") + colour.css_class + "\"" : std::string();
    html += "<tr><td" + css + "></td><td>" + colour.colour + ": " + colour.means + "</td></tr>\n";
  }
  html += "<tr><td class=\"today\"></td><td>blue frame: today</td></tr>\n</table>\n";
}

/// The cells every line of the list opens with: its date, weekday, code, name and where its date comes from.
std::string day_cells(std::chrono::year_month_day date, const PlanHoliday& planned, Clock* zone,
                      const std::string& rowspan = "1") {
  const Holiday& holiday = *planned.holiday;
  std::string name = html_text(holiday.name);
  if (day_off_on(holiday, date, zone)) name += name.empty() ? "(day off)" : " (day off)";
  // The heading over a range with a screen a day tells where its date comes from, once.
  std::string origin = screen_a_day(holiday) ? "" : origin_words(planned);
  std::string span = " rowspan=\"" + rowspan + "\"";
  return "<td class=\"date\"" + span + ">" + month_day_text(date) + "</td><td class=\"date\"" + span + ">" +
         std::string(weekday_of(date)) + "</td><td class=\"code\"" + span + ">" + html_text(holiday.code) + "</td><td" +
         span + ">" + name + "</td><td" + span + "><small>" + html_text(origin) + "</small></td>";
}

void holiday_rows(std::string& html, const PlannedDay& day, const ScreenCheck& fallback, const Screens& screens,
                  Clock* zone) {
  const DayScreens& kind = *day.screens;
  for (std::size_t i = 0; i < kind.shares.size(); ++i) {
    const Share& share = kind.shares[i];
    html += i == 0 ? "<tr id=\"" + anchor(day.date) + "\">" +
                         day_cells(day.date, *kind.holiday, zone, std::to_string(kind.shares.size()))
                   : std::string("<tr>");
    std::string times = kind.shares.size() > 1 ? " (" + share_text(share.times) + " of the day)" : "";
    html += "<td>" + html_text(share.wanted->name) + times + "</td><td" +
            (share.wanted->installs() ? "" : " class=\"missing\"") + ">" +
            html_text(printable(outcome(*share.wanted, fallback))) + "</td>" + picture_cell(screens, share) + "</tr>\n";
  }
}

/// The one heading over the days of a range whose screens name the day.
void range_heading(std::string& html, const PlanHoliday& planned) {
  const Holiday& holiday = *planned.holiday;
  std::string names;
  for (const std::string& name : holiday.screens) names += " " + html_text(name);
  std::string origin = origin_words(planned);
  html += "<tr><th colspan=\"8\">" + html_text(holiday.code) +
          (holiday.name.empty() ? "" : " " + html_text(holiday.name)) + ", " +
          (origin.empty() ? html_text(holiday.date_text) : html_text(origin)) + ": a screen for each day," + names +
          "</th></tr>\n";
}

/// A holiday of the day that another has: never installed, so no picture of it.
void hidden_row(std::string& html, const PlannedDay& day, const PlanHoliday& hidden, Clock* zone) {
  std::string screens;
  for (const std::string& name : hidden.screens) screens += (screens.empty() ? "" : "<br>") + html_text(name);
  const std::string& shown = day.screens->holiday->holiday->code;
  const std::string link = "<a href=\"#" + anchor(day.date) + "\">" + html_text(shown) + "</a>";
  if (hidden.passed_over) {
    const DayScreens& kind = *day.screens;
    std::string taken = kind.drawn ? "the screens" : html_text(kind.shares.front().wanted->name);
    html += "<tr>" + day_cells(day.date, hidden, zone) + "<td>" + screens +
            "</td><td class=\"missing\">missing: " + taken + " of " + link + " instead</td><td></td></tr>\n";
    return;
  }
  html += "<tr>" + day_cells(day.date, hidden, zone) + "<td>" + screens + "</td><td>not shown, " + link +
          " has the day</td><td></td></tr>\n";
}

/// The day's other holidays past those told one by one.
void more_row(std::string& html, const PlannedDay& day, std::size_t more) {
  const std::string& shown = day.screens->holiday->holiday->code;
  html += "<tr><td class=\"date\">" + month_day_text(day.date) + "</td><td class=\"date\">" +
          std::string(weekday_of(day.date)) + "</td><td></td><td></td><td></td><td>-</td><td>" + std::to_string(more) +
          " more holidays: not shown, <a href=\"#" + anchor(day.date) + "\">" + html_text(shown) +
          "</a> has the day</td><td></td></tr>\n";
}

/// A holiday turned OFF, on the day it would have had: what the day is now.
void removed_row(std::string& html, const PlannedDay& day, const RemovedHoliday& off, std::set<std::string>& ids,
                 Clock* zone) {
  // Its line turns it OFF: the list names that line, not where its date came from.
  PlanHoliday planned{off.holiday, HolidayOrigin::table, {}};
  std::string id = off_anchor(off.date);
  std::string opening = ids.insert(id).second ? "<tr id=\"" + id + "\">" : std::string("<tr>");
  std::string now = day.screens->holiday ? "<a href=\"#" + anchor(day.date) + "\">" +
                                               html_text(day.screens->holiday->holiday->code) + "</a> has the day"
                                         : std::string("<a href=\"#other\">an ordinary day</a>");
  html += opening + day_cells(off.date, planned, zone) + "<td>-</td><td>removed by " + holiday_file_name + " line " +
          std::to_string(off.holiday->line) + ": " + now + "</td><td></td></tr>\n";
}

void ordinary_rows(std::string& html, const Board& board, const DayScreens& kind, const Screens& screens) {
  const ScreenCheck& fallback = *board.fallback;
  for (const Share& share : kind.shares) {
    std::string line = kind.drawn && share.wanted
                           ? std::to_string(board.reading.line_of(ConfigField::random_file, share.entry))
                           : std::string();
    std::string fate = !share.wanted   ? nameless_fate(fallback)
                       : share.drawn() ? outcome(*share.wanted, fallback)
                                       : "never drawn";
    bool fine = share.outcome == Outcome::installed || !share.drawn();
    html += "<tr><td>" + html_text(line) + "</td><td>" + html_text(share.wanted ? share.wanted->name : "(no entry)") +
            "</td><td>" + share_text(share.times) + "</td><td" + (fine ? "" : " class=\"missing\"") + ">" +
            html_text(printable(fate)) + "</td>" +
            (share.drawn() ? picture_cell(screens, share) : std::string("<td></td>")) + "</tr>\n";
  }
}

/// The page's head and style, its title, what it shows and the bar of its parts.
std::string page_opening(const ScreenConfig& config, const std::string& year_text, bool with_forms) {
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

/// The year's months, each day a holiday has marked, and the legend.
void calendar_section(std::string& html, const std::vector<ListedHoliday>& listed, std::chrono::year year,
                      const PageDays& days, Clock* zone) {
  std::map<std::chrono::year_month_day, CalendarMark> marks = calendar_marks(listed, zone);
  html += "<h2 id=\"calendar\">Calendar</h2>\n<div class=\"months\">\n";
  for (unsigned month = 1; month <= 12; ++month) month_grid(html, marks, year, month, days);
  html += "</div>\n";
  legend(html);
}

/// The list of the year's holidays, as --plan lists them.
void holidays_section(std::string& html, const std::vector<ListedHoliday>& listed, const Plan& plan,
                      const Screens& screens, Clock* zone) {
  html +=
      "<h2 id=\"holidays\">Holidays</h2>\n<div class=\"wide\"><table class=\"list\">\n"
      "<tr><th>date</th><th>weekday</th><th>code</th><th>name</th><th>date from</th><th>screen</th><th>on the board</th>"
      "<th>as installed</th></tr>\n";
  std::set<std::string> ids;
  std::set<const Holiday*> headed;
  for (const ListedHoliday& item : listed) {
    const PlanHoliday* planned = item.removed || item.more > 0 ? nullptr
                                 : item.hidden                 ? item.hidden
                                                               : &*item.day->screens->holiday;
    if (planned && screen_a_day(*planned->holiday) && headed.insert(planned->holiday).second)
      range_heading(html, *planned);
    if (item.removed)
      removed_row(html, *item.day, *item.removed, ids, zone);
    else if (item.more > 0)
      more_row(html, *item.day, item.more);
    else if (item.hidden)
      hidden_row(html, *item.day, *item.hidden, zone);
    else
      holiday_rows(html, *item.day, *plan.fallback, screens, zone);
  }
  html += "</table></div>\n";
}

/// The ordinary days: their rule, and each screen they may install.
void other_days_section(std::string& html, const Board& board, const Plan& plan, const Screens& screens) {
  std::size_t ordinary_days = plan.ordinary_days();
  std::string rule;
  if (ordinary_days > 0)
    rule = plan.ordinary->drawn ? "drawn from the list by the time of day, " + random_of(board.config())
                                : "every ordinary day: " + count_rule(board.reading);
  html += "<h2 id=\"other\">Other days</h2>\n<p>" + std::to_string(ordinary_days) + " days: " + html_text(rule) +
          ".</p>\n<div class=\"wide\"><table class=\"list\">\n"
          "<tr><th>line</th><th>screen</th><th>share of the day</th><th>on the board</th><th>as installed</th></tr>\n";
  if (ordinary_days > 0) ordinary_rows(html, board, *plan.ordinary, screens);
  html += "</table></div>\n";
}

/// Each screen the year installs, pictured once.
void screens_section(std::string& html, const Screens& screens) {
  html +=
      "<h2 id=\"screens\">Screens</h2>\n<p>Each screen the year installs, as the run installs it; the days above "
      "link here.</p>\n";
  html += "<div class=\"screens\">\n";
  for (std::size_t i = 0; i < screens.pictures.pictures.size(); ++i)
    screen_section(html, screens.pictures.pictures[i], screens.ids[i]);
  html += "</div>\n<p><a href=\"#top\">Back to the top</a></p>\n";
}

}  // namespace

PagePictures::PagePictures(const Plan& plan) : fallback_(plan.fallback) {
  for (const PlannedDay& day : plan.days)
    if (day.screens->holiday)
      for (const Share& share : day.screens->shares) add(share, day.date);
  auto ordinary = std::find_if(plan.days.begin(), plan.days.end(),
                               [&](const PlannedDay& day) { return plan.ordinary && day.screens == plan.ordinary; });
  if (ordinary != plan.days.end())
    for (const Share& share : plan.ordinary->shares)
      if (share.drawn()) add(share, ordinary->date);
}

const ScreenCheck* PagePictures::installed(const Share& share) const {
  switch (share.outcome) {
    case Outcome::installed: return share.wanted;
    case Outcome::stand_in: return fallback_;
    case Outcome::fatal: break;
  }
  return nullptr;
}

std::optional<std::size_t> PagePictures::of(const Share& share) const {
  const ScreenCheck* file = installed(share);
  if (!file) return std::nullopt;
  return by_path_.at(file->path);
}

void PagePictures::add(const Share& share, std::chrono::year_month_day day) {
  const ScreenCheck* file = installed(share);
  if (!file || by_path_.contains(file->path)) return;
  std::string name = share.outcome == Outcome::stand_in ? default_screen_name : file->name;
  std::string stem;
  for (unsigned char ch : name)
    stem += (std::isalnum(ch) && ch < 0x80) || ch == '.' || ch == '-' || ch == '_' ? static_cast<char>(ch) : '_';
  char number[8];
  std::snprintf(number, sizeof number, "%02zu", pictures.size() + 1);
  by_path_[file->path] = pictures.size();
  pictures.push_back({name, file->path, std::string(number) + "-" + stem.substr(0, 40) + ".png", "", 0, 0, file});
  pictures.back().day = day;
}

bool page_ready(const Plan& plan) {
  return std::none_of(plan.kinds.begin(), plan.kinds.end(), [](const DayScreens& kind) {
    return std::any_of(kind.shares.begin(), kind.shares.end(),
                       [](const Share& share) { return share.drawn() && share.outcome == Outcome::fatal; });
  });
}

std::string page_html(const Board& board, const Plan& plan, const PagePictures& pictures, const PageDays& days) {
  std::chrono::year year = plan.days.front().date.year();
  std::string html = page_opening(board.config(), std::to_string(static_cast<int>(year)), !board.sets.empty());
  if (!page_ready(plan)) html += "<p class=\"none\">On some days the run ends with a fatal report.</p>\n";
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
