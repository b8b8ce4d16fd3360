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

std::string origin_words(const PlanHoliday& planned) {
  if (planned.origin == HolidayOrigin::table) return "";
  std::string how = planned.origin == HolidayOrigin::moved ? "moved by " : "added by ";
  return how + holiday_file_name + " line " + std::to_string(planned.holiday->line) + ": " + planned.holiday->date_text;
}

/// Every screen of the holiday can be installed.
bool all_there(const DayScreens& kind) {
  return std::all_of(kind.shares.begin(), kind.shares.end(),
                     [](const Share& share) { return share.wanted && share.wanted->installs(); });
}

std::string picture_cell(const PagePictures& pictures, const Share& share) {
  std::optional<std::size_t> index = pictures.of(share);
  if (!index) return "<td class=\"none\">nothing is installed: the run ends with a fatal report</td>";
  const PagePicture& picture = pictures.pictures[*index];
  if (picture.file.empty())
    return "<td class=\"none\">" + html_text(picture.screen) + ": no picture (" + html_text(picture.note) + ")</td>";
  std::string file = html_text(picture.file);
  std::string below;
  if (!picture.sauce.empty()) below += "<br><small>" + html_text(picture.sauce) + "</small>";
  if (picture.screen_rows > 0)
    below += "<br><small>" +
             html_text(picture.screen + " has " + std::to_string(picture.screen_rows) +
                       " rows: the picture shows the first " + std::to_string(art_max_rows)) +
             "</small>";
  if (!picture.credit_unseen.empty())
    below += "<br><small class=\"unseen\">" + html_text(picture.screen + " " + picture.credit_unseen) + "</small>";
  if (std::string codes = codes_note(picture.codes); !codes.empty())
    below += "<br><small>drawn as " + html_text(codes) + "</small>";
  if (std::string undrawn = undrawn_note(picture.undrawn); !undrawn.empty())
    below += "<br><small class=\"unseen\">" + html_text(undrawn) + "</small>";
  return "<td><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + html_text(picture.screen) +
         " as installed\" width=\"" + std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) +
         "\"></a>" + below + "</td>";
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
    {"holiday missing", "red",
     "a holiday with a screen that can't be installed: DAYGEM.BBS goes up in its place, or the run ends with a "
     "fatal report where DAYGEM.BBS can't either"},
    {"off", "grey", "a holiday DAYGEM.HOL turns OFF: the day is an ordinary one"},
    {"", "white", "an ordinary day: a screen of the list, as under Other days"},
    {"missing", "red", "in the lists: a screen that can't be installed, or a share with no picture"},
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

std::map<std::chrono::year_month_day, CalendarMark> calendar_marks(const std::vector<ListedHoliday>& listed) {
  std::map<std::chrono::year_month_day, CalendarMark> marks;
  for (const ListedHoliday& item : listed) {
    if (item.removed) continue;
    const Holiday& holiday = *item.day->screens->holiday->holiday;
    if (item.more > 0) {
      marks[item.date].title += "; " + std::to_string(item.more) + " more not shown";
    } else if (!item.hidden) {
      marks[item.date] = {all_there(*item.day->screens) ? "holiday" : "holiday missing", anchor(item.date),
                          holiday.code, holiday.name.empty() ? holiday.code : holiday.name};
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
                std::chrono::year year, unsigned month) {
  using namespace std::chrono;
  year_month first{year, std::chrono::month{month}};
  unsigned lead = weekday{sys_days{first / 1}}.c_encoding();  // 0: Sunday
  unsigned days = static_cast<unsigned>((first / last).day());
  html += "<table class=\"month\"><caption>" + std::string(month_names[month - 1]) +
          "</caption>\n<tr><th>Su</th><th>Mo</th><th>Tu</th><th>We</th><th>Th</th><th>Fr</th><th>Sa</th></tr>\n<tr>";
  for (unsigned i = 0; i < lead; ++i) html += "<td></td>";
  for (unsigned day = 1, column = lead; day <= days; ++day, ++column) {
    if (column == 7) {
      html += "</tr>\n<tr>";
      column = 0;
    }
    auto mark = marks.find(first / std::chrono::day{day});
    if (mark == marks.end()) {
      html += "<td>" + std::to_string(day) + "</td>";
      continue;
    }
    const CalendarMark& m = mark->second;
    html += std::string("<td class=\"") + m.css_class + "\">" + std::to_string(day) + "<br><a href=\"#" + m.target +
            "\" title=\"" + html_text(m.title) + "\">" + html_text(m.code) + "</a></td>";
  }
  html += "</tr>\n</table>\n";
}

void legend(std::string& html) {
  html += "<h3>What the colours mean</h3>\n<table class=\"legend\">\n";
  for (const CellColour& colour : cell_colours) {
    std::string css = *colour.css_class ? std::string(" class=\"") + colour.css_class + "\"" : std::string();
    html += "<tr><td" + css + "></td><td>" + colour.colour + ": " + colour.means + "</td></tr>\n";
  }
  html += "</table>\n";
}

/// The cells every line of the list opens with: its date, weekday, code and name.
std::string day_cells(std::chrono::year_month_day date, const PlanHoliday& planned, const std::string& rowspan = "1") {
  const Holiday& holiday = *planned.holiday;
  std::string name = html_text(holiday.name);
  if (std::string origin = origin_words(planned); !origin.empty())
    name += "<br><small>" + html_text(origin) + "</small>";
  std::string span = " rowspan=\"" + rowspan + "\"";
  return "<td class=\"date\"" + span + ">" + month_day_text(date) + "</td><td class=\"date\"" + span + ">" +
         std::string(weekday_of(date)) + "</td><td class=\"code\"" + span + ">" + html_text(holiday.code) + "</td><td" +
         span + ">" + name + "</td>";
}

void holiday_rows(std::string& html, const PlannedDay& day, const ScreenCheck& fallback, const PagePictures& pictures) {
  const DayScreens& kind = *day.screens;
  for (std::size_t i = 0; i < kind.shares.size(); ++i) {
    const Share& share = kind.shares[i];
    html += i == 0 ? "<tr id=\"" + anchor(day.date) + "\">" +
                         day_cells(day.date, *kind.holiday, std::to_string(kind.shares.size()))
                   : std::string("<tr>");
    std::string times = kind.shares.size() > 1 ? " (" + share_text(share.times) + " of the day)" : "";
    html += "<td>" + html_text(share.wanted->name) + times + "</td><td" +
            (share.wanted->installs() ? "" : " class=\"missing\"") + ">" +
            html_text(printable(outcome(*share.wanted, fallback))) + "</td>" + picture_cell(pictures, share) +
            "</tr>\n";
  }
}

/// Whether a holiday's days each install a screen of their own.
bool screen_a_day(const Holiday& holiday) { return holiday.date.is_range() && names_places(holiday.screens); }

/// The one heading over the days of a range whose screens name the day.
void range_heading(std::string& html, const PlanHoliday& planned) {
  const Holiday& holiday = *planned.holiday;
  std::string names;
  for (const std::string& name : holiday.screens) names += " " + html_text(name);
  std::string origin = origin_words(planned);
  html += "<tr><th colspan=\"7\">" + html_text(holiday.code) +
          (holiday.name.empty() ? "" : " " + html_text(holiday.name)) + ", " +
          (origin.empty() ? html_text(holiday.date_text) : html_text(origin)) + ": a screen for each day," + names +
          "</th></tr>\n";
}

/// A holiday of the day that another has: never installed, so no picture of it.
void hidden_row(std::string& html, const PlannedDay& day, const PlanHoliday& hidden) {
  std::string screens;
  for (const std::string& name : hidden.screens) screens += (screens.empty() ? "" : "<br>") + html_text(name);
  const std::string& shown = day.screens->holiday->holiday->code;
  const std::string link = "<a href=\"#" + anchor(day.date) + "\">" + html_text(shown) + "</a>";
  if (hidden.passed_over) {
    const DayScreens& kind = *day.screens;
    std::string taken = kind.drawn ? "the screens" : html_text(kind.shares.front().wanted->name);
    html += "<tr>" + day_cells(day.date, hidden) + "<td>" + screens + "</td><td class=\"missing\">missing: " + taken +
            " of " + link + " instead</td><td></td></tr>\n";
    return;
  }
  html += "<tr>" + day_cells(day.date, hidden) + "<td>" + screens + "</td><td>not shown, " + link +
          " has the day</td><td></td></tr>\n";
}

/// The day's other holidays past those told one by one.
void more_row(std::string& html, const PlannedDay& day, std::size_t more) {
  const std::string& shown = day.screens->holiday->holiday->code;
  html += "<tr><td class=\"date\">" + month_day_text(day.date) + "</td><td class=\"date\">" +
          std::string(weekday_of(day.date)) + "</td><td></td><td></td><td>-</td><td>" + std::to_string(more) +
          " more holidays: not shown, <a href=\"#" + anchor(day.date) + "\">" + html_text(shown) +
          "</a> has the day</td><td></td></tr>\n";
}

/// A holiday turned OFF, on the day it would have had: what the day is now.
void removed_row(std::string& html, const PlannedDay& day, const RemovedHoliday& off, std::set<std::string>& ids) {
  // Its line turns it OFF: the list names that line, not where its date came from.
  PlanHoliday planned{off.holiday, HolidayOrigin::table, {}};
  std::string id = off_anchor(off.date);
  std::string opening = ids.insert(id).second ? "<tr id=\"" + id + "\">" : std::string("<tr>");
  std::string now = day.screens->holiday ? "<a href=\"#" + anchor(day.date) + "\">" +
                                               html_text(day.screens->holiday->holiday->code) + "</a> has the day"
                                         : std::string("<a href=\"#other\">an ordinary day</a>");
  html += opening + day_cells(off.date, planned) + "<td>-</td><td>removed by " + holiday_file_name + " line " +
          std::to_string(off.holiday->line) + ": " + now + "</td><td></td></tr>\n";
}

void ordinary_rows(std::string& html, const Board& board, const DayScreens& kind, const PagePictures& pictures) {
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
            (share.drawn() ? picture_cell(pictures, share) : std::string("<td></td>")) + "</tr>\n";
  }
}

/// The page's head and style, its title and what it shows.
std::string page_opening(const ScreenConfig& config, const std::string& year_text) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>DayGem plan for " + year_text +
         "</title>\n<style>\n"
         "body { font-family: sans-serif; background: #fff; color: #000; margin: 1em; }\n"
         ".months { display: flex; flex-wrap: wrap; gap: 1em; }\n"
         "table.month { border-collapse: collapse; }\n"
         "table.month td, table.month th { width: 2.6em; height: 2.6em; text-align: center; vertical-align: top;"
         " border: 1px solid #ccc; font-size: 80%; }\n"
         "td.holiday { background: #dfd; }\n"
         "td.missing, td.none { background: #fdd; }\n"
         "td.off { background: #ddd; }\n"
         "table.legend { margin-bottom: 1em; }\n"
         "table.legend td:first-child { width: 1.5em; border: 1px solid #ccc; }\n"
         "table.list { border-collapse: collapse; margin-bottom: 2em; }\n"
         "table.list td, table.list th { border: 1px solid #ccc; padding: 0.3em; text-align: left; vertical-align: top; }\n"
         // A narrow window squeezes the text columns beside the pictures; a date broken at its dash misreads.
         "table.list th, td.date, td.code { white-space: nowrap; }\n"
         "img { image-rendering: pixelated; background: #000; }\n"
         "</style>\n</head>\n<body>\n<h1>DayGem plan for " +
         year_text + "</h1>\n<p>" + html_text(config.from_name) + ": the screens in " +
         (config.source_dir.empty() ? std::string("the board's directory") : html_text(config.source_dir)) +
         ", each pictured as the run installs it, with its credit line.</p>\n";
}

/// The year's months, each day a holiday has marked, and the legend.
void calendar_section(std::string& html, const std::vector<ListedHoliday>& listed, std::chrono::year year) {
  std::map<std::chrono::year_month_day, CalendarMark> marks = calendar_marks(listed);
  html += "<h2>Calendar</h2>\n<div class=\"months\">\n";
  for (unsigned month = 1; month <= 12; ++month) month_grid(html, marks, year, month);
  html += "</div>\n";
  legend(html);
}

/// The list of the year's holidays, as --plan lists them.
void holidays_section(std::string& html, const std::vector<ListedHoliday>& listed, const Plan& plan,
                      const PagePictures& pictures) {
  html +=
      "<h2>Holidays</h2>\n<table class=\"list\">\n"
      "<tr><th>date</th><th>weekday</th><th>code</th><th>name</th><th>screen</th><th>on the board</th>"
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
      removed_row(html, *item.day, *item.removed, ids);
    else if (item.more > 0)
      more_row(html, *item.day, item.more);
    else if (item.hidden)
      hidden_row(html, *item.day, *item.hidden);
    else
      holiday_rows(html, *item.day, *plan.fallback, pictures);
  }
  html += "</table>\n";
}

/// The ordinary days: their rule, and each screen they may install.
void other_days_section(std::string& html, const Board& board, const Plan& plan, const PagePictures& pictures) {
  std::size_t ordinary_days = plan.ordinary_days();
  std::string rule;
  if (ordinary_days > 0)
    rule = plan.ordinary->drawn ? "drawn from the list by the time of day, " + random_of(board.config())
                                : "every ordinary day: " + count_rule(board.reading);
  html += "<h2 id=\"other\">Other days</h2>\n<p>" + std::to_string(ordinary_days) + " days: " + html_text(rule) +
          ".</p>\n<table class=\"list\">\n"
          "<tr><th>line</th><th>screen</th><th>share of the day</th><th>on the board</th><th>as installed</th></tr>\n";
  if (ordinary_days > 0) ordinary_rows(html, board, *plan.ordinary, pictures);
  html += "</table>\n";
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

std::string page_html(const Board& board, const Plan& plan, const PagePictures& pictures) {
  std::chrono::year year = plan.days.front().date.year();
  std::string html = page_opening(board.config(), std::to_string(static_cast<int>(year)));
  if (!page_ready(plan)) html += "<p class=\"none\">On some days the run ends with a fatal report.</p>\n";
  std::vector<ListedHoliday> listed = listed_holidays(plan);
  calendar_section(html, listed, year);
  holidays_section(html, listed, plan, pictures);
  other_days_section(html, board, plan, pictures);
  html += sets_html(board, plan);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace daygem
