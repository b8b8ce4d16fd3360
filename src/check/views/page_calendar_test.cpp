// The page's calendar and its legend.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "calendar/date_pieces.h"
#include "check/views/page_view.h"
#include "check/views/page_view_test_support.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;
using namespace page_test;
using namespace std::chrono;

TEST(PlanPage, ADayTurnedOffIsGreyInTheCalendarAndLinksToItsLine) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.HOL"] = "VETS OFF\r\nXMEV OFF\r\nADVE 12-24 ADV1.BBS ; Christmas Eve's day, kept\r\n";
  files.files["HOLIDAY\\ADV1.BBS"] = "advent\r\n";
  Page page(files);
  std::string html = page.html();
  std::string calendar = part_of(html, "<h2 id=\"calendar\">", "<h2 id=\"holidays\">");
  EXPECT_NE(calendar.find("<td class=\"off\">11<br><a href=\"#off11-11\""), std::string::npos);
  EXPECT_NE(html.find("<tr id=\"off11-11\">"), std::string::npos);
  EXPECT_NE(calendar.find("<td class=\"holiday\">24<br><a href=\"#d12-24\""), std::string::npos)
      << "the holiday the day still has";
  std::vector<ListRow> rows = list_rows(html);
  auto xmev = std::find_if(rows.begin(), rows.end(), [](const ListRow& row) { return row.code == "XMEV"; });
  ASSERT_NE(xmev, rows.end());
  EXPECT_NE(xmev->rest.find("removed by DAYGEM.HOL line 2: <a href=\"#d12-24\">ADVE</a> has the day"),
            std::string::npos)
      << xmev->rest;
  EXPECT_EQ(occurrences(html, "<h2 id=\"other\">"), 1u);
}

// Each colour a day's cell takes is in the legend, by the very class that gives it its colour.
TEST(PlanPage, TheLegendTellsEveryColourOfTheCalendar) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.HOL"] = "VETS OFF\r\n";
  files.files.erase("HOLIDAY\\XMAS.BBS");
  Page page(files);
  std::string html = page.html();
  std::string calendar = part_of(html, "<h2 id=\"calendar\">", "<h3>");
  std::string legend = part_of(html, "<table class=\"legend\">", "</table>");
  std::string style = part_of(html, "<style>", "</style>");
  ASSERT_NE(legend, "");
  std::set<std::string> classes;
  static const std::regex cell("<td(?: class=\"([^\"]*)\")?>[0-9]");
  for (auto it = std::sregex_iterator(calendar.begin(), calendar.end(), cell); it != std::sregex_iterator(); ++it)
    classes.insert((*it)[1]);
  EXPECT_EQ(classes, (std::set<std::string>{"", "holiday", "holiday missing", "off"}));
  for (const std::string& css : classes) {
    SCOPED_TRACE(css);
    EXPECT_NE(legend.find("<tr><td" + (css.empty() ? "" : " class=\"" + css + "\"") + "></td><td>"), std::string::npos);
    std::istringstream words(css);
    for (std::string word; words >> word;) {
      EXPECT_NE(style.find("td." + word), std::string::npos) << "a colour of its own";
    }
  }
  EXPECT_NE(legend.find("<tr><td class=\"missing\"></td><td>pink: in the lists"), std::string::npos);

  // No two colours alike, each far from the others and dark text readable on it.
  static const std::regex named("<tr><td[^>]*></td><td>([a-z ]+):");
  std::set<std::string> names;
  std::size_t rows = 0;
  for (auto it = std::sregex_iterator(legend.begin(), legend.end(), named); it != std::sregex_iterator(); ++it, ++rows)
    names.insert((*it)[1]);
  EXPECT_EQ(names.size(), rows);
  static const std::regex background("background: #([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})");
  std::vector<std::array<int, 3>> colours{{255, 255, 255}};
  for (auto it = std::sregex_iterator(style.begin(), style.end(), background); it != std::sregex_iterator(); ++it)
    if (it->prefix().str().rfind("td.") != std::string::npos &&
        it->prefix().str().rfind('\n') < it->prefix().str().rfind("td."))
      colours.push_back(
          {std::stoi((*it)[1], nullptr, 16), std::stoi((*it)[2], nullptr, 16), std::stoi((*it)[3], nullptr, 16)});
  EXPECT_EQ(colours.size(), 1u + 4) << "white and the four of the cells";
  auto luminance = [](const std::array<int, 3>& c) {
    double sum = 0, weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      double v = c[i] / 255.0;
      sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_GE((luminance(colours[i]) + 0.05) / 0.05, 7.0) << "black text on colour " << i;
    for (std::size_t j = 0; j < i; ++j) {
      int apart = 0;
      for (int k = 0; k < 3; ++k) apart += std::abs(colours[i][k] - colours[j][k]);
      EXPECT_GT(apart, 80) << "colours " << j << " and " << i;
    }
  }
}

// Weeks open on the day asked; the day asked as today is marked where the year has it.
TEST(PlanPage, WeeksOpenOnTheDayAskedAndTodayIsMarked) {
  struct Case {
    weekday first;
    std::optional<year_month_day> today;
    const char* heading;  // of each month
    std::size_t lead;     // empty cells before Friday 1 January 1993
    const char* marked;   // the cell of today; none: nothing is marked
  } cases[] = {
      {Sunday, 1993y / 3 / 2, "<tr><th>Su</th><th>Mo</th>", 5, "<td aria-current=\"date\">2</td>"},
      {Monday, 1993y / 12 / 25, "<tr><th>Mo</th><th>Tu</th>", 4, "<td class=\"holiday\" aria-current=\"date\">25<br>"},
      {Saturday, 1994y / 3 / 2, "<tr><th>Sa</th><th>Su</th>", 6, nullptr},
      {Monday, std::nullopt, "<tr><th>Mo</th><th>Tu</th>", 4, nullptr},
  };
  MemoryFileSystem files;
  make_board(files);
  Page page(files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    std::string html = page.html({c.today, c.first});
    EXPECT_EQ(occurrences(html, c.heading), 12u);
    std::string january = part_of(html, "<caption>January", "</table>");
    std::string lead;
    for (std::size_t i = 0; i < c.lead; ++i) lead += "<td></td>";
    EXPECT_NE(january.find("</tr>\n<tr>" + lead + "<td"), std::string::npos) << january;
    EXPECT_EQ(january.find("</tr>\n<tr>" + lead + "<td></td>"), std::string::npos) << january;
    EXPECT_EQ(occurrences(html, "aria-current=\"date\">"), c.marked ? 1u : 0u);
    if (c.marked) {
      EXPECT_NE(html.find(c.marked), std::string::npos);
    }
  }
}

// A day off stands in for its holiday's own day, and says so.
TEST(PlanPage, ADayOffIsLabelledAsTheDayOffOfItsHoliday) {
  MemoryFileSystem files;
  make_board(files);
  // Christmas 1993 is a Saturday; the day off is the next weekday with no other holiday.
  files.files["DAYGEM.HOL"] = "XMAS 12-25 SUBSTITUTE\r\n";
  Page page(files);
  std::string html = page.html();
  std::vector<ListRow> rows = list_rows(html);
  std::vector<std::string> named;
  for (const ListRow& row : rows)
    if (row.code == "XMAS") named.push_back(row.date + " " + row.rest.substr(0, row.rest.find('<', 4)));
  EXPECT_EQ(named, (std::vector<std::string>{"12-25 <td rowspan=\"1\">Christmas",
                                             "12-27 <td rowspan=\"1\">Christmas (day off)"}));
  EXPECT_NE(html.find("title=\"Christmas (day off)\">XMAS</a>"), std::string::npos) << "in the calendar too";
}

}  // namespace
}  // namespace daygem
