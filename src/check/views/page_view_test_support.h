// What the page's tests share: the page of a board's year, and its parts.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <regex>
#include <string>
#include <vector>

#include "check/model/board.h"
#include "check/model/config_reading.h"
#include "check/model/plan.h"
#include "check/views/page_view.h"
#include "platform/memory/memory_platform.h"

namespace daygem::page_test {

inline std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

/// A line of the holidays' list: its date, code and the cells after its name.
struct ListRow {
  std::string date, code, rest;
  bool operator==(const ListRow&) const = default;
};

inline std::vector<ListRow> list_rows(const std::string& html) {
  static const std::regex row(
      "<td class=\"date\"[^>]*>([0-9-]+)</td><td class=\"date\"[^>]*>[A-Za-z]+</td>"
      "<td class=\"code\"[^>]*>([^<]*)</td>(.*)</tr>");
  std::vector<ListRow> rows;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it)
    rows.push_back({(*it)[1], (*it)[2], (*it)[3]});
  return rows;
}

/// The page between two markers of it.
inline std::string part_of(const std::string& html, const std::string& from, const std::string& to) {
  std::size_t begin = html.find(from);
  std::size_t end = html.find(to, begin);
  return begin == std::string::npos || end == std::string::npos ? "" : html.substr(begin, end - begin);
}

/// The screen a cell links to, by the alt text of its picture under Screens.
inline std::string pictured(const std::string& html, const std::string& cell) {
  static const std::regex link("<a href=\"#(screen-[^\"]*)\">");
  std::smatch m;
  if (!std::regex_search(cell, m, link)) return "";
  std::string screen = part_of(html, "<div class=\"screen\" id=\"" + m[1].str() + "\">", "</div>");
  static const std::regex alt("alt=\"([^\"]*) as installed\"");
  return std::regex_search(screen, m, alt) ? m[1].str() : "";
}

/// A board's year as the page has it.
struct Page {
  explicit Page(MemoryFileSystem& files, std::chrono::year y = std::chrono::year{1993})
      : board(read_board(files, commands, read_config_for_check(files), BoardReach::screens)),
        plan(plan_year(board, y)),
        pictures(plan) {}

  const DayScreens& on(std::chrono::year_month_day date) const {
    return *std::find_if(plan.days.begin(), plan.days.end(), [&](const PlannedDay& d) {
              return d.date == date;
            })->screens;
  }
  std::size_t holiday_days() const {
    return std::count_if(plan.days.begin(), plan.days.end(), [](const PlannedDay& d) { return d.screens->holiday; });
  }
  const PagePicture& picture_of(const Share& share) const { return pictures.pictures.at(*pictures.of(share)); }
  std::string html(const PageDays& days = {}) const { return page_html(board, plan, pictures, days); }

  MemoryCommandRunner commands;
  Board board;
  Plan plan;
  PagePictures pictures;
};

}  // namespace daygem::page_test
