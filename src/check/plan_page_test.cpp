/*
 * Runs plan_page and page_html on a board held in memory, for the year 1993. Each test starts from
 * make_board, changes or removes some files, reads the configuration again and looks at the
 * PlanPage, then at the HTML by searching for pieces of text. No picture is drawn here, so the
 * first test puts in sizes and a note by hand, as the page's writer would.
 */
#include "check/plan_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;

// Moves on by one character after each match, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PlanPage, MissingScreensShowWhatIsInstalledInstead) {
  MemoryFileSystem files;
  make_board(files);
  // Two entries with a count of 2. The second has no file, and its name holds markup so that the
  // escaping shows in the HTML.
  files.files["DAYGEM.CFG"] = board_config("2", {"SPRING1.BBS", "<b>GONE.BBS"});
  files.files.erase("HOLIDAY\\XMAS.BBS");
  PlanPage page = plan_page(files, read_config_for_check(files), 1993);
  ASSERT_EQ(page.holidays.size(), 34u);
  EXPECT_EQ(page.ordinary_days, 365 - 34);
  EXPECT_TRUE(page.ready);

  // The last but one of the 34 holidays in date order; a change to the board's holidays moves this
  // index.
  const PageHoliday& xmas = page.holidays[32];
  EXPECT_EQ(xmas.code, "XMAS");
  EXPECT_EQ(std::string(xmas.date.weekday()), "Sat");
  EXPECT_EQ(xmas.name, "Christmas");
  ASSERT_EQ(xmas.screens.size(), 1u);
  EXPECT_FALSE(xmas.screens[0].there);
  EXPECT_EQ(xmas.screens[0].fate, "missing: DAYGEM.BBS instead");
  ASSERT_TRUE(xmas.screens[0].picture);
  EXPECT_EQ(page.pictures[*xmas.screens[0].picture].screen, "DAYGEM.BBS");

  ASSERT_EQ(page.draws.size(), 2u);
  EXPECT_EQ(page.draws[0].line, "7");
  EXPECT_EQ(page.pictures[*page.draws[0].picture].screen, "SPRING1.BBS");
  EXPECT_EQ(page.draws[1].fate, "missing: DAYGEM.BBS instead");
  // Christmas and the second entry both fall back on DAYGEM.BBS, so they share one index.
  EXPECT_EQ(page.draws[1].picture, xmas.screens[0].picture) << "one picture for each file installed";
  EXPECT_EQ(page.pictures.size(), 34u + 1) << "33 holiday screens, SPRING1.BBS and DAYGEM.BBS";

  for (PagePicture& picture : page.pictures) picture.width = 640, picture.height = 32;
  // The state of a picture that couldn't be drawn: no file, and a note in its place.
  page.pictures[0].file.clear();
  page.pictures[0].note = "libansilove: <broken>";
  std::string html = page_html(page);
  EXPECT_EQ(occurrences(html, "<caption>"), 12u);
  EXPECT_EQ(occurrences(html, "<script"), 0u);
  // Found only in the list of draws, because the picture beside it is named for DAYGEM.BBS.
  EXPECT_EQ(occurrences(html, "&lt;b&gt;GONE.BBS"), 1u);
  EXPECT_EQ(occurrences(html, "<a href=\"#d12-25\""), 1u) << "the calendar links the day to its row";
  EXPECT_EQ(occurrences(html, "<tr id=\"d12-25\">"), 1u);
  EXPECT_NE(html.find("no picture (libansilove: &lt;broken&gt;)"), std::string::npos);
  // Of the 35 pictures one has lost its file, which leaves 34, and that of DAYGEM.BBS is shown
  // twice, for Christmas and for the missing entry: 35 images.
  EXPECT_EQ(occurrences(html, "<img "), 34u + 2 - 1) << "a picture for each holiday and each drawn entry, the note aside";
}

TEST(PlanPage, WithoutTheDefaultScreenAMissingOneInstallsNothing) {
  MemoryFileSystem files;
  make_board(files);
  files.files.erase("HOLIDAY\\XMAS.BBS");
  // With the default screen gone as well, nothing can stand in for the missing Christmas screen,
  // so its picture stays unset and the page is not ready.
  files.files.erase("HOLIDAY\\DAYGEM.BBS");
  PlanPage page = plan_page(files, read_config_for_check(files), 1993);
  EXPECT_FALSE(page.ready);
  EXPECT_FALSE(page.holidays[32].screens[0].picture);
  EXPECT_NE(page_html(page).find("nothing is installed: the run ends with a fatal report"), std::string::npos);
}

TEST(PlanPage, HolidaysAreThoseDaygemHolLeaves) {
  MemoryFileSystem files;
  make_board(files);
  // The first line moves a holiday, the second adds one with two screens, of which only ANNI1.BBS
  // gets a file.
  files.files["DAYGEM.HOL"] = "EAST EASTER\r\nANNI 06-01 ANNI1.BBS ANNI2.BBS ; the board's birthday\r\n";
  files.files["HOLIDAY\\ANNI1.BBS"] = "one\r\n";
  PlanPage page = plan_page(files, read_config_for_check(files), 1993);
  auto find = [&](const std::string& code) {
    return std::find_if(page.holidays.begin(), page.holidays.end(), [&](const PageHoliday& h) { return h.code == code; });
  };
  auto easter = find("EAST");
  ASSERT_NE(easter, page.holidays.end());
  // Month times 100 plus day: 411 is 11 April.
  EXPECT_EQ(easter->date.month * 100 + easter->date.day, 411) << "Easter 1993";
  EXPECT_NE(easter->origin.find("moved"), std::string::npos);
  auto birthday = find("ANNI");
  ASSERT_NE(birthday, page.holidays.end());
  ASSERT_EQ(birthday->screens.size(), 2u);
  EXPECT_TRUE(birthday->screens[0].there);
  EXPECT_EQ(birthday->screens[1].fate, "missing: DAYGEM.BBS instead");
  EXPECT_FALSE(birthday->there());
  // One more than the usual 34, for ANNI; moving EAST changes its date but not the count.
  EXPECT_EQ(page.ordinary_days, 365 - 35);
  std::string html = page_html(page);
  EXPECT_NE(html.find("rowspan=\"2\""), std::string::npos);
}

}  // namespace
}  // namespace daygem
