#include "check/page_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;
using namespace std::chrono;

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

/// A board's year as the page has it.
struct Page {
  explicit Page(MemoryFileSystem& files, year y = 1993y)
      : board(read_board(files, commands, read_config_for_check(files), BoardReach::screens)),
        plan(plan_year(board, y)),
        pictures(plan) {}

  const DayScreens& on(year_month_day date) const {
    return *std::find_if(plan.days.begin(), plan.days.end(), [&](const PlannedDay& d) {
              return d.date == date;
            })->screens;
  }
  std::size_t holiday_days() const {
    return std::count_if(plan.days.begin(), plan.days.end(), [](const PlannedDay& d) { return d.screens->holiday; });
  }
  const PagePicture& picture_of(const Share& share) const { return pictures.pictures.at(*pictures.of(share)); }
  std::string html() const { return page_html(board, plan, pictures); }

  MemoryCommandRunner commands;
  Board board;
  Plan plan;
  PagePictures pictures;
};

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
  EXPECT_EQ(occurrences(html, "<img "), 34u + 2 - 1)
      << "a picture for each holiday and each drawn entry, the note aside";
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
      {"DAYGEM.BBS stands in", true, "alt=\"DAYGEM.BBS as installed\"", true},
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
  }
}

TEST(PlanPage, HolidaysAreThoseDaygemHolLeaves) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.HOL"] = "EAST EASTER\r\nANNI 06-01 ANNI1.BBS ANNI2.BBS ; the board's birthday\r\n";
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
  EXPECT_NE(html.find("<td class=\"holiday missing\">1<br><a href=\"#d06-01\""), std::string::npos);
  EXPECT_NE(html.find("rowspan=\"2\""), std::string::npos);
}

}  // namespace
}  // namespace daygem
