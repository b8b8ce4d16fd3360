// The page's lists: the year's holidays as --plan lists them, those
// hidden or turned OFF too, and the ordinary days' screens.
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "calendar/date_pieces.h"
#include "calendar/holiday_file.h"
#include "check/findings/screen_words.h"
#include "check/findings/words.h"
#include "check/views/day_words.h"
#include "check/views/page_parts.h"
#include "preview/html_text.h"

namespace daygem::page_parts {

std::string anchor(std::chrono::year_month_day date) { return "d" + month_day_text(date); }

std::string off_anchor(std::chrono::year_month_day date) { return "off" + month_day_text(date); }

bool day_off_on(const Holiday& holiday, std::chrono::year_month_day date, Clock* zone) {
  return holiday.day_off.kind != DayOff::none && is_day_off(holiday, std::chrono::sys_days{date}, zone);
}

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

namespace {

/// Whether a holiday's days each install a screen of their own.
bool screen_a_day(const Holiday& holiday) { return holiday.date.is_range() && names_places(holiday.screens); }

std::string origin_words(const PlanHoliday& planned) {
  if (planned.origin == HolidayOrigin::table) return "";
  if (planned.origin == HolidayOrigin::named)
    return line_names_words(*planned.holiday, std::string(holiday_file_name) + " line ");
  std::string how = planned.origin == HolidayOrigin::moved ? "moved by " : "added by ";
  return how + holiday_file_name + " line " + std::to_string(planned.holiday->line) + ": " + planned.holiday->date_text;
}

/// The cells every line of the list opens with: its date, weekday, code, name and where its date comes from.
std::string day_cells(std::chrono::year_month_day date, const PlanHoliday& planned, Clock* zone,
                      const std::string& rowspan = "1") {
  const Holiday& holiday = *planned.holiday;
  std::string name = html_text(holiday.name);
  if (day_off_on(holiday, date, zone)) name += name.empty() ? "(day off)" : " (day off)";
  if (std::string other = other_date_words(holiday, std::chrono::sys_days{date}); !other.empty())
    name += (name.empty() ? "<small>" : " <small>") + html_text(other) + "</small>";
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

}  // namespace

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

}  // namespace daygem::page_parts
