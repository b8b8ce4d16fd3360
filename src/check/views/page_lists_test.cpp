// The page's lists of holidays and of ordinary days.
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

TEST(PlanPage, MissingScreensShowWhatIsInstalledInstead) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.CFG"] = board_config("2", {"SPRING1.BBS", "<b>GONE.BBS"});
  files.files.erase("HOLIDAY\\XMAS.BBS");
  Page page(files);
  ASSERT_EQ(page.holiday_days(), 34u);
  EXPECT_EQ(page.plan.ordinary_days(), 365u - 34u);
  EXPECT_TRUE(page_ready(page.plan));

  const DayScreens& xmas = page.on(1993y / 12 / 25);
  EXPECT_EQ(xmas.holiday->holiday->code, "XMAS");
  ASSERT_EQ(xmas.shares.size(), 1u);
  EXPECT_EQ(xmas.shares[0].outcome, Outcome::stand_in);
  EXPECT_EQ(page.picture_of(xmas.shares[0]).screen, "DAYGEM.BBS");

  const std::vector<Share>& draws = page.plan.ordinary->shares;
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(page.picture_of(draws[0]).screen, "SPRING1.BBS");
  EXPECT_EQ(draws[1].outcome, Outcome::stand_in);
  EXPECT_EQ(page.pictures.of(draws[1]), page.pictures.of(xmas.shares[0])) << "one picture for each file installed";
  EXPECT_EQ(page.pictures.pictures.size(), 34u + 1) << "33 holiday screens, SPRING1.BBS and DAYGEM.BBS";

  for (PagePicture& picture : page.pictures.pictures) picture.width = 640, picture.height = 32;
  page.pictures.pictures[0].file.clear();
  page.pictures.pictures[0].note = "libansilove: <broken>";
  std::string html = page.html();
  EXPECT_EQ(occurrences(html, "<caption>"), 12u);
  EXPECT_EQ(occurrences(html, "<script"), 0u);
  EXPECT_EQ(occurrences(html, "&lt;b&gt;GONE.BBS"), 1u);
  EXPECT_EQ(occurrences(html, "<a href=\"#d12-25\""), 1u) << "the calendar links the day to its row";
  EXPECT_EQ(occurrences(html, "<tr id=\"d12-25\">"), 1u);
  EXPECT_NE(html.find("no picture (libansilove: &lt;broken&gt;)"), std::string::npos);
  EXPECT_EQ(occurrences(html, "<img "), 34u + 1 - 1) << "a picture for each screen installed, the note aside";
  EXPECT_EQ(occurrences(html, "alt=\"DAYGEM.BBS as installed\""), 1u) << "pictured once";
  EXPECT_EQ(occurrences(html, "<a href=\"#screen-DAYGEM\">DAYGEM.BBS</a>"), 2u) << "XMAS and a draw link to it";
}

TEST(PlanPage, WithoutTheDefaultScreenAMissingOneInstallsNothing) {
  MemoryFileSystem files;
  make_board(files);
  files.files.erase("HOLIDAY\\XMAS.BBS");
  files.files.erase("HOLIDAY\\DAYGEM.BBS");
  Page page(files);
  EXPECT_FALSE(page_ready(page.plan));
  EXPECT_FALSE(page.pictures.of(page.on(1993y / 12 / 25).shares[0]));
  EXPECT_NE(page.html().find("nothing is installed: the run ends with a fatal report"), std::string::npos);
}

TEST(PlanPage, DrawsThatFindNoNameShowWhatStandsIn) {
  struct Case {
    const char* name;
    bool default_screen;
    const char* cell;  // of the row of the draws that find no name
    bool ready;
  } cases[] = {
      {"DAYGEM.BBS stands in", true, "<td><a href=\"#screen-DAYGEM\">DAYGEM.BBS</a></td>", true},
      {"nothing stands in", false, "<td class=\"none\">nothing is installed: the run ends with a fatal report</td>",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    make_board(files);
    files.files["DAYGEM.CFG"] = board_config("2.5", {"SPRING1.BBS", "SUMMER1.BBS"});
    if (!c.default_screen) files.files.erase("HOLIDAY\\DAYGEM.BBS");
    Page page(files);
    EXPECT_EQ(page_ready(page.plan), c.ready);
    std::string html = page.html();
    std::size_t row = html.find("<td>(no entry)</td>");
    ASSERT_NE(row, std::string::npos);
    std::string line = html.substr(row, html.find('\n', row) - row);
    EXPECT_NE(line.find(c.cell), std::string::npos) << line;
    EXPECT_EQ(pictured(html, line), c.default_screen ? "DAYGEM.BBS" : "");
  }
}

TEST(PlanPage, HolidaysAreThoseDaygemHolLeaves) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.HOL"] =
      "EAST EASTER\r\nANNI 06-01 ANNI1.BBS ANNI2.BBS ; the board's birthday\r\nXMAS 12-25 XMAS.BBS\r\nFOOL 04-01\r\n";
  files.files["HOLIDAY\\ANNI1.BBS"] = "one\r\n";
  Page page(files);
  const DayScreens& easter = page.on(1993y / 4 / 11);
  ASSERT_TRUE(easter.holiday);
  EXPECT_EQ(easter.holiday->holiday->code, "EAST") << "Easter 1993";
  const DayScreens& birthday = page.on(1993y / 6 / 1);
  ASSERT_EQ(birthday.shares.size(), 2u);
  EXPECT_EQ(birthday.shares[0].outcome, Outcome::installed);
  EXPECT_EQ(birthday.shares[1].outcome, Outcome::stand_in);
  EXPECT_EQ(page.plan.ordinary_days(), 365u - 35u);
  std::string html = page.html();
  EXPECT_NE(html.find("moved by DAYGEM.HOL line 1: EASTER"), std::string::npos);
  // On the table's own day a line moves nothing.
  EXPECT_NE(html.find("<small>DAYGEM.HOL line 3 names its screens</small>"), std::string::npos);
  EXPECT_NE(html.find("<small>DAYGEM.HOL line 4 keeps its table day</small>"), std::string::npos);
  EXPECT_EQ(html.find("moved by DAYGEM.HOL line 3"), std::string::npos);
  EXPECT_NE(html.find("<td class=\"holiday missing\">1<br><a href=\"#d06-01\""), std::string::npos);
  EXPECT_NE(html.find("rowspan=\"2\""), std::string::npos);
}

// The list has every holiday --plan has: those a day shows, those another
// one hides, those DAYGEM.HOL turns OFF, by date.
TEST(PlanPage, HolidaysHiddenOrTurnedOffAreListedAsThePlanHasThem) {
  struct Case {
    const char* name;
    const char* holiday_file;
    year in;
    std::vector<ListRow> rows;  // expected among the list's lines, in order; `rest` found within them
  } cases[] = {
      {"turned OFF",
       "VETS OFF\r\n",
       1993y,
       {{"11-11", "VETS", "<td>-</td><td>removed by DAYGEM.HOL line 1: <a href=\"#other\">an ordinary day</a>"}}},
      {"hidden by a holiday moved onto its day",
       "FATH 3 SUN JUN\r\n",
       2027y,
       {{"06-20", "FATH", "<a href=\"#screen-"},
        {"06-20", "SUMM", "not shown, <a href=\"#d06-20\">FATH</a> has the day"}}},
      {"a range over two holidays",
       "ADVE 12-01..12-24 ADV1.BBS ; Advent\r\n",
       1993y,
       {{"12-20", "ADVE", "<a href=\"#screen-"},
        {"12-21", "WINT", "<a href=\"#screen-"},
        {"12-21", "ADVE", "not shown, <a href=\"#d12-21\">WINT</a> has the day"},
        {"12-24", "XMEV", "<a href=\"#screen-"},
        {"12-24", "ADVE", "not shown, <a href=\"#d12-24\">XMEV</a> has the day"},
        {"12-25", "XMAS", "<a href=\"#screen-"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    make_board(files);
    files.files["DAYGEM.HOL"] = c.holiday_file;
    files.files["HOLIDAY\\ADV1.BBS"] = "advent\r\n";
    Page page(files, c.in);
    for (PagePicture& picture : page.pictures.pictures) picture.width = 640, picture.height = 16;
    std::vector<ListRow> rows = list_rows(page.html());

    // One line for each share of a shown holiday, each holiday hidden and each turned OFF, by date.
    std::vector<std::pair<std::string, std::string>> planned, listed;
    for (const PlannedDay& day : page.plan.days) {
      if (!day.screens->holiday) continue;
      planned.emplace_back(month_day_text(day.date), day.screens->holiday->holiday->code);
      for (const PlanHoliday& hidden : day.hidden) planned.emplace_back(month_day_text(day.date), hidden.holiday->code);
    }
    for (const RemovedHoliday& off : page.plan.removed)
      planned.emplace_back(month_day_text(off.date), off.holiday->code);
    std::stable_sort(planned.begin(), planned.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const ListRow& row : rows) listed.emplace_back(row.date, row.code);
    EXPECT_EQ(listed, planned);

    auto at = rows.begin();
    for (const ListRow& want : c.rows) {
      at = std::find_if(at, rows.end(), [&](const ListRow& row) {
        return row.date == want.date && row.code == want.code && row.rest.find(want.rest) != std::string::npos;
      });
      EXPECT_NE(at, rows.end()) << want.date << " " << want.code << ": " << want.rest;
    }
  }
}

TEST(PlanPage, AHolidayWithoutItsScreenLeavesTheDayAndItsPictureToTheNext) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.HOL"] = "ADVE 12-01..12-24 ADV##.BBS ; Advent\r\n";
  files.files["HOLIDAY\\ADV24.BBS"] = "door 24\r\n";
  files.files.erase("HOLIDAY\\XMEV.BBS");
  Page page(files);
  for (PagePicture& picture : page.pictures.pictures) picture.width = 640, picture.height = 16;
  std::string html = page.html();
  std::vector<ListRow> rows = list_rows(html);
  auto row = [&](const std::string& code) {
    return std::find_if(rows.begin(), rows.end(),
                        [&](const ListRow& r) { return r.date == "12-24" && r.code == code; });
  };
  ASSERT_NE(row("ADVE"), rows.end());
  ASSERT_NE(row("XMEV"), rows.end());
  EXPECT_LT(row("ADVE"), row("XMEV")) << "the holiday that has the day comes first";
  EXPECT_NE(row("ADVE")->rest.find("<a href=\"#screen-ADV24\">"), std::string::npos)
      << "ADV24.BBS pictured as installed";
  EXPECT_NE(row("XMEV")->rest.find("missing: ADV24.BBS of <a href=\"#d12-24\">ADVE</a> instead"), std::string::npos)
      << row("XMEV")->rest;
  std::string calendar = part_of(html, "<h2 id=\"calendar\">", "<h2 id=\"holidays\">");
  EXPECT_NE(calendar.find("<td class=\"holiday\">24<br><a href=\"#d12-24\" title=\"Advent; XMEV missing\">ADVE</a>"),
            std::string::npos);
}

// A date squeezed by the pictures beside it must not break at its dash.
TEST(PlanPage, DatesInTheListsNeverWrap) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.HOL"] = "VETS OFF\r\nFATH 06-20\r\n";
  Page page(files);
  std::string html = page.html();
  EXPECT_NE(html.find("table.list th, td.date, td.code { white-space: nowrap; }"), std::string::npos);
  std::string list = part_of(html, "<h2 id=\"holidays\">", "</table>");
  static const std::regex dated_cell("<td([^>]*)>[0-9][0-9]-[0-9][0-9]</td>");
  std::size_t cells = 0;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), dated_cell); it != std::sregex_iterator(); ++it) {
    EXPECT_NE((*it)[1].str().find("class=\"date\""), std::string::npos) << (*it)[0];
    ++cells;
  }
  EXPECT_EQ(cells, list_rows(html).size());
  EXPECT_EQ(cells, page.holiday_days() + 2) << "the hidden SUMM and the VETS turned OFF too";
}

// Every share of an ordinary day shows what the run installs for it: the
// screen, or the default screen in its place.
TEST(PlanPage, EachShareOfAnOrdinaryDayShowsWhatTheRunInstalls) {
  struct Case {
    const char* count;
    std::vector<std::string> entries;
    std::vector<std::string> installed;  // the picture of each row of the other days, in order
  } cases[] = {
      {"2.5", {"SPRING1.BBS", "SUMMER1.BBS"}, {"SPRING1.BBS", "SUMMER1.BBS", "DAYGEM.BBS"}},
      {"1.5", {"GONE.BBS"}, {"DAYGEM.BBS", "DAYGEM.BBS"}},
      {"2", {"SPRING1.BBS", "GONE.BBS"}, {"SPRING1.BBS", "DAYGEM.BBS"}},
      {"0", {}, {"DAYGEM.BBS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    MemoryFileSystem files;
    make_board(files);
    files.files["DAYGEM.CFG"] = board_config(c.count, c.entries);
    Page page(files);
    std::string html = page.html();
    std::string other = part_of(html, "<h2 id=\"other\">", "</table>");
    static const std::regex row("<tr><td>[0-9]*</td><td>([^<]*)</td>.*<a href=\"#screen-.*");
    std::vector<std::string> alts;
    for (auto it = std::sregex_iterator(other.begin(), other.end(), row); it != std::sregex_iterator(); ++it) {
      alts.push_back(pictured(html, (*it)[0]));
      if ((*it)[1] == "(no entry)") {
        EXPECT_NE((*it)[0].str().find("never read: DAYGEM.BBS instead"), std::string::npos) << "said so";
      }
    }
    EXPECT_EQ(alts, c.installed);
  }
}

}  // namespace
}  // namespace daygem
