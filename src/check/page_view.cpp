#include "check/page_view.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "calendar/date_pieces.h"
#include "calendar/holiday_file.h"
#include "check/day_words.h"
#include "check/screen_words.h"
#include "check/words.h"
#include "preview/html_text.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace {

constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

unsigned month_of(std::chrono::year_month_day date) { return static_cast<unsigned>(date.month()); }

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
  if (!picture.credit_unseen.empty())
    below += "<br><small class=\"unseen\">" + html_text(picture.screen + " " + picture.credit_unseen) + "</small>";
  return "<td><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + html_text(picture.screen) +
         " as installed\" width=\"" + std::to_string(picture.width / 2) + "\" height=\"" +
         std::to_string(picture.height / 2) + "\"></a>" + below + "</td>";
}

std::vector<const PlannedDay*> holiday_days(const Plan& plan) {
  std::vector<const PlannedDay*> days;
  for (const PlannedDay& day : plan.days)
    if (day.screens->holiday) days.push_back(&day);
  return days;
}

void month_grid(std::string& html, const std::vector<const PlannedDay*>& holidays, std::chrono::year year,
                unsigned month) {
  using namespace std::chrono;
  year_month first{year, std::chrono::month{month}};
  unsigned lead = weekday{sys_days{first / 1}}.c_encoding();  // 0: Sunday
  unsigned days = static_cast<unsigned>((first / last).day());
  std::map<unsigned, const PlannedDay*> marked;
  for (const PlannedDay* day : holidays)
    if (month_of(day->date) == month) marked[static_cast<unsigned>(day->date.day())] = day;
  html += "<table class=\"month\"><caption>" + std::string(month_names[month - 1]) +
          "</caption>\n<tr><th>Su</th><th>Mo</th><th>Tu</th><th>We</th><th>Th</th><th>Fr</th><th>Sa</th></tr>\n<tr>";
  for (unsigned i = 0; i < lead; ++i) html += "<td></td>";
  for (unsigned day = 1, column = lead; day <= days; ++day, ++column) {
    if (column == 7) {
      html += "</tr>\n<tr>";
      column = 0;
    }
    auto holiday = marked.find(day);
    if (holiday == marked.end()) {
      html += "<td>" + std::to_string(day) + "</td>";
      continue;
    }
    const PlannedDay& planned = *holiday->second;
    const Holiday& h = *planned.screens->holiday->holiday;
    html += std::string("<td class=\"") + (all_there(*planned.screens) ? "holiday" : "holiday missing") + "\">" +
            std::to_string(day) + "<br><a href=\"#" + anchor(planned.date) + "\" title=\"" +
            html_text(h.name.empty() ? h.code : h.name) + "\">" + html_text(h.code) + "</a></td>";
  }
  html += "</tr>\n</table>\n";
}

void holiday_rows(std::string& html, const PlannedDay& day, const ScreenCheck& fallback, const PagePictures& pictures) {
  const DayScreens& kind = *day.screens;
  const Holiday& holiday = *kind.holiday->holiday;
  std::string rows = std::to_string(kind.shares.size());
  std::string name = html_text(holiday.name);
  if (std::string origin = origin_words(*kind.holiday); !origin.empty())
    name += "<br><small>" + html_text(origin) + "</small>";
  for (std::size_t i = 0; i < kind.shares.size(); ++i) {
    const Share& share = kind.shares[i];
    html += i == 0
                ? "<tr id=\"" + anchor(day.date) + "\"><td rowspan=\"" + rows + "\">" + month_day_text(day.date) +
                      "</td><td rowspan=\"" + rows + "\">" + std::string(weekday_of(day.date)) + "</td><td rowspan=\"" +
                      rows + "\">" + html_text(holiday.code) + "</td><td rowspan=\"" + rows + "\">" + name + "</td>"
                : std::string("<tr>");
    std::string times = kind.shares.size() > 1 ? " (" + share_text(share.times) + " of the day)" : "";
    html += "<td>" + html_text(share.wanted->name) + times + "</td><td" +
            (share.wanted->installs() ? "" : " class=\"missing\"") + ">" + html_text(outcome(*share.wanted, fallback)) +
            "</td>" + picture_cell(pictures, share) + "</tr>\n";
  }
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
            html_text(fate) + "</td>" + (share.drawn() ? picture_cell(pictures, share) : std::string("<td></td>")) +
            "</tr>\n";
  }
}

}  // namespace

PagePictures::PagePictures(const Plan& plan) : fallback_(plan.fallback) {
  for (const PlannedDay& day : plan.days)
    if (day.screens->holiday)
      for (const Share& share : day.screens->shares) add(share);
  if (plan.ordinary_days() > 0)
    for (const Share& share : plan.ordinary->shares)
      if (share.drawn()) add(share);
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

void PagePictures::add(const Share& share) {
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
}

bool page_ready(const Plan& plan) {
  return std::none_of(plan.kinds.begin(), plan.kinds.end(), [](const DayScreens& kind) {
    return std::any_of(kind.shares.begin(), kind.shares.end(),
                       [](const Share& share) { return share.drawn() && share.outcome == Outcome::fatal; });
  });
}

std::string page_html(const Board& board, const Plan& plan, const PagePictures& pictures) {
  std::chrono::year year = plan.days.front().date.year();
  std::string year_text = std::to_string(static_cast<int>(year));
  const ScreenConfig& config = board.config();
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>DayGem plan for " + year_text +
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
      year_text + "</h1>\n<p>" + html_text(config.from_name) + ": the screens in " +
      (config.source_dir.empty() ? std::string("the board's directory") : html_text(config.source_dir)) +
      ", each pictured as the run installs it, with its credit line.</p>\n";
  if (!page_ready(plan)) html += "<p class=\"none\">On some days the run ends with a fatal report.</p>\n";
  std::vector<const PlannedDay*> holidays = holiday_days(plan);
  html += "<h2>Calendar</h2>\n<div class=\"months\">\n";
  for (unsigned month = 1; month <= 12; ++month) month_grid(html, holidays, year, month);
  html +=
      "</div>\n<h2>Holidays</h2>\n<table class=\"list\">\n"
      "<tr><th>date</th><th>weekday</th><th>code</th><th>name</th><th>screen</th><th>on the board</th>"
      "<th>as installed</th></tr>\n";
  for (const PlannedDay* day : holidays) holiday_rows(html, *day, *plan.fallback, pictures);
  std::size_t ordinary_days = plan.ordinary_days();
  std::string rule;
  if (ordinary_days > 0)
    rule = plan.ordinary->drawn ? "drawn from the list by the time of day, " + random_of(config)
                                : "every ordinary day: " + count_rule(board.reading);
  html += "</table>\n<h2>Other days</h2>\n<p>" + std::to_string(ordinary_days) + " days: " + html_text(rule) +
          ".</p>\n<table class=\"list\">\n"
          "<tr><th>line</th><th>screen</th><th>share of the day</th><th>on the board</th><th>as installed</th></tr>\n";
  if (ordinary_days > 0) ordinary_rows(html, board, *plan.ordinary, pictures);
  html += "</table>\n</body>\n</html>\n";
  return html;
}

}  // namespace daygem
