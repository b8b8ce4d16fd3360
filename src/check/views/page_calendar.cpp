// The page's calendar: a grid a month, each holiday's day marked and
// linked to its row of the list, and the legend of the cells' colours.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "calendar/date_pieces.h"
#include "calendar/holiday_file.h"
#include "check/views/page_parts.h"
#include "preview/html_text.h"

namespace daygem::page_parts {

namespace {

constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

/// Every screen of the holiday can be installed.
bool all_there(const DayScreens& kind) {
  return std::all_of(kind.shares.begin(), kind.shares.end(),
                     [](const Share& share) { return share.wanted && share.wanted->installs(); });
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

/// " (15 Nisan 5786)" for a holiday of another calendar.
std::string other_date(const Holiday& holiday, std::chrono::year_month_day date) {
  std::string words = other_date_words(holiday, std::chrono::sys_days{date});
  return words.empty() ? "" : " (" + words + ")";
}

std::map<std::chrono::year_month_day, CalendarMark> calendar_marks(const std::vector<ListedHoliday>& listed,
                                                                   Clock* zone) {
  std::map<std::chrono::year_month_day, CalendarMark> marks;
  for (const ListedHoliday& item : listed) {
    if (item.removed) continue;
    const Holiday& holiday = *item.day->screens->holiday->holiday;
    if (item.more > 0) {
      marks[item.date].title += "; " + std::to_string(item.more) + " more not shown";
    } else if (!item.hidden) {
      marks[item.date] = {
          all_there(*item.day->screens) ? "holiday" : "holiday missing", anchor(item.date), holiday.code,
          (holiday.name.empty() ? holiday.code : holiday.name) +
              (day_off_on(holiday, item.date, zone) ? " (day off)" : "") + other_date(holiday, item.date)};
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

}  // namespace

void calendar_section(std::string& html, const std::vector<ListedHoliday>& listed, std::chrono::year year,
                      const PageDays& days, Clock* zone) {
  std::map<std::chrono::year_month_day, CalendarMark> marks = calendar_marks(listed, zone);
  html += "<h2 id=\"calendar\">Calendar</h2>\n<div class=\"months\">\n";
  for (unsigned month = 1; month <= 12; ++month) month_grid(html, marks, year, month, days);
  html += "</div>\n";
  legend(html);
}

}  // namespace daygem::page_parts
