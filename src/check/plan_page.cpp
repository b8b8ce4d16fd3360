/*
 * Turns a year of holidays and ordinary days into a PlanPage, and a PlanPage into HTML. plan_page
 * checks each screen a day may want, works out what is installed for it and gives that file one
 * place in page.pictures, which screens and draws refer to by index. page_html only reads the page
 * and checks nothing itself. Between the two calls the caller fills in each picture's width and
 * height, or empties its file and sets a note, because picture_cell prints those fields.
 */
#include "check/plan_page.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>

#include "calendar/year_holidays.h"
#include "check/board.h"
#include "check/screen_words.h"
#include "check/words.h"
#include "check/findings.h"
#include "preview/html_text.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

// Indexed by month minus one, so month 12 reads the last entry.
constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

/// How many of the day's times draw each of `names`, drawn as the list is.
std::vector<DrawShare> draws_among(const std::vector<std::string>& names) {
  // A single screen has the whole day and needs no draw. Entries count from 1 here, as they do in
  // the shares of ordinary_day_draws, so callers can index both results alike.
  if (names.size() == 1) return {{1, times_of_day}};
  ScreenConfig drawn;
  // The count equals the number of names, so the draw is worked out exactly as for a list in the
  // configuration with a matching count.
  drawn.random_count = static_cast<float>(names.size());
  drawn.random_files = names;
  return ordinary_day_draws(drawn);
}

/// Numbers the pictures, one for each file the run installs.
class Pictures {
 public:
  // Keeps a reference to the vector, which must outlive this object; plan_page passes the pictures
  // of the page it is building.
  explicit Pictures(std::vector<PagePicture>& pictures) : pictures_(pictures) {}

  // Returns the picture's position and not a pointer, since a later push_back may move the
  // vector's elements.
  std::size_t of(const ScreenCheck& screen) {
    // The size before the push is the position the new picture will get. A path seen before leaves
    // the map as it is, so the first screen name given for a path is the one its picture keeps.
    auto [at, added] = index_.try_emplace(screen.path, pictures_.size());
    if (added) {
      std::string stem;
      // Other characters become underscores, so "<b>GONE.BBS" gives "_b_GONE.BBS". The unsigned
      // char keeps std::isalnum defined for bytes above 127, and the 0x80 test drops those bytes
      // whatever the locale says of them.
      for (unsigned char ch : screen.name)
        stem += (std::isalnum(ch) && ch < 0x80) || ch == '.' || ch == '-' || ch == '_' ? static_cast<char>(ch) : '_';
      char number[8];
      // The number keeps file names apart when two stems come out equal after the replacing and
      // the cut to 40 characters. The first picture, for XMAS.BBS, would be "01-XMAS.BBS.png".
      std::snprintf(number, sizeof number, "%02zu", pictures_.size() + 1);
      pictures_.push_back({screen.name, screen.path, std::string(number) + "-" + stem.substr(0, 40) + ".png", "", 0, 0});
    }
    return at->second;
  }

 private:
  std::vector<PagePicture>& pictures_;
  std::map<std::string, std::size_t> index_;
};

/// What the run installs when it wants `screen`: it, DAYGEM.BBS, or nothing.
std::optional<std::size_t> installed(Pictures& pictures, const ScreenCheck& screen, const ScreenCheck& fallback) {
  // The fallback joins the pictures only when some screen falls back on it, so a board with all
  // its screens in place gets no picture for an unused one.
  if (screen.installs()) return pictures.of(screen);
  if (fallback.installs()) return pictures.of(fallback);
  return std::nullopt;
}

// For 0 to 99 only: 7 gives "07". A larger number would run past the digit characters.
std::string two_digits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

std::string month_day(const CalendarDate& date) { return two_digits(date.month) + "-" + two_digits(date.day); }

// Both the id of a holiday's row and the target of its calendar link, such as "d12-25"; the two
// must come from here to match. The year is left out as a page covers one year.
std::string anchor(const CalendarDate& date) { return "d" + month_day(date); }

std::string attribute_text(std::string_view text) { return html_text(text); }

std::string origin_words(const YearHoliday& holiday) {
  // An empty result tells page_html to leave out the small line under the name. Past this test, an
  // origin other than moved reads as added.
  if (holiday.origin == HolidayOrigin::table) return "";
  std::string how = holiday.origin == HolidayOrigin::moved ? "moved by DAYGEM.HOL" : "added by DAYGEM.HOL";
  return how + " line " + std::to_string(holiday.line) + ": " + holiday.date_text;
}

// Three cases: no index means the run fails, an index whose file is empty means the picture could
// not be made and the note says why, and otherwise the picture is shown with a link to itself.
std::string picture_cell(const PlanPage& page, const std::optional<std::size_t>& picture) {
  if (!picture) return "<td class=\"none\">nothing is installed: the run ends with a fatal report</td>";
  const PagePicture& shown_picture = page.pictures[*picture];
  if (shown_picture.file.empty())
    return "<td class=\"none\">" + html_text(shown_picture.screen) + ": no picture (" + html_text(shown_picture.note) +
           ")</td>";
  std::string file = attribute_text(shown_picture.file);
  // Shown at half its pixel size, so 640 by 32 appears as 320 by 16; the link opens it in full.
  return "<td><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + html_text(shown_picture.screen) +
         " as installed\" width=\"" + std::to_string(shown_picture.width / 2) + "\" height=\"" +
         std::to_string(shown_picture.height / 2) + "\"></a></td>";
}

void month_grid(std::string& html, const PlanPage& page, int month) {
  using namespace std::chrono;
  year_month first{year{page.year}, std::chrono::month{static_cast<unsigned>(month)}};
  // The weekday number of the first is also the count of blank cells before it. 1 January 1993 is
  // a Friday, so five cells stay empty.
  unsigned lead = weekday{sys_days{first / 1}}.c_encoding();  // 0: Sunday
  unsigned days = static_cast<unsigned>((first / last).day());
  // The pointers lead into page.holidays, which doesn't change while the grid is built. The map
  // has one place per day, which fits because plan_page keeps only the shown holiday of a date.
  std::map<int, const PageHoliday*> marked;
  for (const PageHoliday& holiday : page.holidays)
    if (holiday.date.month == month) marked[holiday.date.day] = &holiday;
  html += "<table class=\"month\"><caption>" + std::string(month_names[month - 1]) +
          "</caption>\n<tr><th>Su</th><th>Mo</th><th>Tu</th><th>We</th><th>Th</th><th>Fr</th><th>Sa</th></tr>\n<tr>";
  for (unsigned i = 0; i < lead; ++i) html += "<td></td>";
  for (unsigned day = 1, column = lead; day <= days; ++day, ++column) {
    // The row is broken before a day is written, not after, so a month ending on a Saturday leaves
    // no empty row. With a lead of five, days 1 and 2 fill columns 5 and 6 and day 3 opens the
    // next row.
    if (column == 7) {
      html += "</tr>\n<tr>";
      column = 0;
    }
    auto holiday = marked.find(static_cast<int>(day));
    if (holiday == marked.end()) {
      html += "<td>" + std::to_string(day) + "</td>";
      continue;
    }
    const PageHoliday& h = *holiday->second;
    // One absent screen among several is enough for the missing class. A holiday without a name
    // shows its code as the tooltip.
    html += std::string("<td class=\"") + (h.there() ? "holiday" : "holiday missing") + "\">" + std::to_string(day) +
            "<br><a href=\"#" + anchor(h.date) + "\" title=\"" + html_text(h.name.empty() ? h.code : h.name) + "\">" +
            html_text(h.code) + "</a></td>";
  }
  html += "</tr>\n</table>\n";
}

}  // namespace

bool PageHoliday::there() const {
  // Asks for each screen's own file; a fallback that stands in for it doesn't count.
  return std::all_of(screens.begin(), screens.end(), [](const PageScreen& screen) { return screen.there; });
}

PlanPage plan_page(FileSystem& files, const ConfigReading& reading, int year) {
  const ScreenConfig& config = reading.config;
  PlanPage page;
  page.year = year;
  page.board = config.from_name;
  page.source_dir = config.source_dir;
  Pictures pictures(page.pictures);
  // Checked once and used for the whole year. The name is replaced after the check, so the page
  // shows the default screen's name while the path stays the one that was checked.
  ScreenCheck fallback = check_screen(files, config, recovery_screen_name);
  fallback.name = default_screen_name;
  for (const YearHoliday& found : year_holidays(files, std::chrono::year{year})) {
    if (!found.shown) continue;  // another holiday of the day is installed
    PageHoliday holiday{{year, static_cast<int>(static_cast<unsigned>(found.date.month())),
                         static_cast<int>(static_cast<unsigned>(found.date.day()))},
                        found.code, found.name, origin_words(found), {}};
    // Slot 0 is for draws that find no name, so the screen at index i has its count at i + 1.
    // Screens without a share keep 0.
    std::vector<std::int32_t> times(found.screens.size() + 1, 0);
    for (const DrawShare& share : draws_among(found.screens)) times[share.entry] = share.times;
    for (std::size_t i = 0; i < found.screens.size(); ++i) {
      ScreenCheck screen = check_screen(files, config, found.screens[i]);
      PageScreen shown_screen{found.screens[i], share_text(times[i + 1]), screen.installs(),
                              outcome(screen, fallback), installed(pictures, screen, fallback)};
      // Only a screen that is drawn at some time of the day can make the page not ready, and then
      // only when the fallback can't replace it.
      if (times[i + 1] > 0) page.ready = page.ready && shown_screen.picture.has_value();
      holiday.screens.push_back(std::move(shown_screen));
    }
    page.holidays.push_back(std::move(holiday));
  }
  // Counts the dates without a shown holiday; 34 holidays in 1993 leave 331.
  for (const CalendarDate& date : days_of_year(year)) {
    bool holiday = std::any_of(page.holidays.begin(), page.holidays.end(), [&](const PageHoliday& h) {
      return h.date.month == date.month && h.date.day == date.day;
    });
    if (!holiday) ++page.ordinary_days;
  }
  // With no ordinary day the list is never used, so its entries must not affect ready.
  if (page.ordinary_days == 0) return page;
  std::optional<DayPlan> ordinary = ordinary_plan(config);
  // No draw takes place: one screen serves every ordinary day. Its row has no line number, as the
  // rule above the table names the line of the count instead.
  if (!ordinary->drawn) {
    ScreenCheck screen = check_screen(files, config, ordinary->screen_name);
    page.ordinary_rule = "every ordinary day: the count on line " +
                         std::to_string(reading.line_of(ConfigField::random_count)) + " is " +
                         count_text(config.random_count);
    page.draws.push_back({"", ordinary->screen_name, share_text(times_of_day), outcome(screen, fallback),
                          installed(pictures, screen, fallback)});
  } else {
    page.ordinary_rule = "drawn from the list by the time of day, random of " + count_text(config.random_count);
    std::vector<std::int32_t> times(config.random_files.size() + 1, 0);
    for (const DrawShare& share : ordinary_day_draws(config)) times[share.entry] = share.times;
    // Each entry gets a row, even one the count never reaches. Such an entry gets no picture, so
    // its file isn't added to page.pictures on its account.
    for (std::size_t i = 0; i < config.random_files.size(); ++i) {
      ScreenCheck screen = check_screen(files, config, config.random_files[i]);
      bool drawn = times[i + 1] > 0;
      page.draws.push_back({std::to_string(reading.line_of(ConfigField::random_file, i + 1)), screen.name,
                            share_text(times[i + 1]), drawn ? outcome(screen, fallback) : "never drawn",
                            drawn ? installed(pictures, screen, fallback) : std::nullopt});
    }
    // These draws match no entry, so the row has neither a line number nor a file of its own, and
    // its fate depends on the fallback alone.
    if (times[0] > 0)
      page.draws.push_back({"", "(no entry)", share_text(times[0]),
                            fallback.installs() ? std::string("never read: ") + default_screen_name + " instead"
                                                : std::string("never read; the run fails"),
                            installed(pictures, ScreenCheck{}, fallback)});
  }
  // The words "never drawn" work as a marker: they are set above, tested here and tested twice in
  // page_html. A change of wording has to be made in all these places.
  for (const PageDraw& draw : page.draws)
    if (draw.fate != "never drawn") page.ready = page.ready && draw.picture.has_value();
  return page;
}

std::string page_html(const PlanPage& page) {
  std::string year = std::to_string(page.year);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>DayGem plan for " + year +
      "</title>\n<style>\n"
      "body { font-family: sans-serif; background: #fff; color: #000; margin: 1em; }\n"
      ".months { display: flex; flex-wrap: wrap; gap: 1em; }\n"
      "table.month { border-collapse: collapse; }\n"
      "table.month td, table.month th { width: 2.6em; height: 2.6em; text-align: center; vertical-align: top;"
      " border: 1px solid #ccc; font-size: 80%; }\n"
      "td.holiday { background: #dfd; }\n"
      "td.missing, td.none { background: #fdd; }\n"
      "table.list { border-collapse: collapse; margin-bottom: 2em; }\n"
      "table.list td, table.list th { border: 1px solid #ccc; padding: 0.3em; text-align: left; vertical-align: top; }\n"
      "img { image-rendering: pixelated; background: #000; }\n"
      "</style>\n</head>\n<body>\n<h1>DayGem plan for " +
      year + "</h1>\n<p>" + html_text(page.board) + ": the screens in " +
      (page.source_dir.empty() ? std::string("the board's directory") : html_text(page.source_dir)) +
      ", each pictured as the run installs it, with its credit line.</p>\n";
  if (!page.ready) html += "<p class=\"none\">On some days the run ends with a fatal report.</p>\n";
  html += "<h2>Calendar</h2>\n<div class=\"months\">\n";
  for (int month = 1; month <= 12; ++month) month_grid(html, page, month);
  html += "</div>\n<h2>Holidays</h2>\n<table class=\"list\">\n"
          "<tr><th>date</th><th>weekday</th><th>code</th><th>name</th><th>screen</th><th>on the board</th>"
          "<th>as installed</th></tr>\n";
  for (const PageHoliday& holiday : page.holidays) {
    // The first row of a holiday carries the date, weekday, code and name cells, spanning as many
    // rows as it has screens. The later rows hold only the screen's own cells, or the columns
    // would shift.
    std::string rows = std::to_string(holiday.screens.size());
    std::string name = html_text(holiday.name);
    // The name is escaped before the markup is added, so the cell below must take it as it is.
    if (!holiday.origin.empty()) name += "<br><small>" + html_text(holiday.origin) + "</small>";
    for (std::size_t i = 0; i < holiday.screens.size(); ++i) {
      const PageScreen& screen = holiday.screens[i];
      html += i == 0 ? "<tr id=\"" + anchor(holiday.date) + "\"><td rowspan=\"" + rows + "\">" +
                           month_day(holiday.date) + "</td><td rowspan=\"" + rows + "\">" +
                           std::string(holiday.date.weekday()) + "</td><td rowspan=\"" + rows + "\">" +
                           html_text(holiday.code) + "</td><td rowspan=\"" + rows + "\">" + name + "</td>"
                     : std::string("<tr>");
      // A lone screen has the whole day, so its share is left out.
      std::string share = holiday.screens.size() > 1 ? " (" + screen.share + " of the day)" : "";
      html += "<td>" + html_text(screen.name) + share + "</td><td" + (screen.there ? "" : " class=\"missing\"") +
              ">" + html_text(screen.fate) + "</td>" + picture_cell(page, screen.picture) + "</tr>\n";
    }
  }
  html += "</table>\n<h2>Other days</h2>\n<p>" + std::to_string(page.ordinary_days) + " days: " +
          html_text(page.ordinary_rule) + ".</p>\n<table class=\"list\">\n"
          "<tr><th>line</th><th>screen</th><th>share of the day</th><th>on the board</th><th>as installed</th></tr>\n";
  for (const PageDraw& draw : page.draws) {
    // Compares with the exact words set by plan_page and by outcome; any other fate is coloured as
    // missing.
    bool fine = draw.fate == "there" || draw.fate == "never drawn";
    html += "<tr><td>" + html_text(draw.line) + "</td><td>" + html_text(draw.screen) + "</td><td>" + draw.share +
            "</td><td" + (fine ? "" : " class=\"missing\"") + ">" + html_text(draw.fate) + "</td>" +
            (draw.fate == "never drawn" ? std::string("<td></td>") : picture_cell(page, draw.picture)) + "</tr>\n";
  }
  html += "</table>\n</body>\n</html>\n";
  return html;
}

}  // namespace daygem
