// daygem-check --html, the real program on scratch boards: the page and
// its pictures, what it leaves out, and the same page however many threads
// draw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "check_views.h"

namespace daygem::testing {

bool pages_built() {
  ScratchBoard board;
  make_good_board(board);
  return board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", board.path() + "/probe"}).exit_status !=
         2;
}

namespace {

TEST(CheckProgram, HtmlWritesThePageAndItsPictures) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  ScratchBoard board;
  make_good_board(board);
  board.write("HOLIDAY/XMAS.BBS", art_screen);
  remove(board, "HOLIDAY/NEWY.BBS");
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "2", {"DAY1.BBS", "<b>&.BBS"}));
  ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", "page"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  std::optional<std::string> page = board.read("page/index.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->find("<script"), std::string::npos);
  EXPECT_EQ(page->find("http"), std::string::npos) << "nothing from elsewhere";
  EXPECT_NE(page->find("&lt;b&gt;&amp;.BBS"), std::string::npos);
  EXPECT_NE(page->find("missing: DAYGEM.BBS instead"), std::string::npos);
  std::size_t pictures = 0;
  for (std::size_t at = page->find("<img src=\""); at != std::string::npos; at = page->find("<img src=\"", at + 1)) {
    std::size_t start = at + 10;
    std::string file = page->substr(start, page->find('"', start) - start);
    std::optional<std::string> png = board.read("page/" + file);
    ASSERT_TRUE(png) << file;
    EXPECT_EQ(png->substr(0, 4), "\x89PNG") << file;
    ++pictures;
  }
  EXPECT_EQ(pictures, 34u + 1) << "each screen installed once: the holidays', DAY1.BBS and DAYGEM.BBS";
  for (const auto& [name, bytes] : board.snapshot())
    EXPECT_EQ(name.find(".daygem-"), std::string::npos) << "left behind: " << name;
}

/// The first line of the file the climbing board's names reach.
std::string first_line_of_passwd() {
  std::ifstream passwd("/etc/passwd");
  std::string line;
  std::getline(passwd, line);
  return line;
}

// The board installs /etc/passwd, and the check says so; it never shows the
// file's bytes, redirected or on the page.
TEST(CheckProgram, ScreensOutsideTheBoardAreNotShown) {
  if (windows_build()) GTEST_SKIP() << "/etc/passwd is a POSIX file";
  std::string secret = first_line_of_passwd();
  ASSERT_FALSE(secret.empty());
  ScratchBoard board;
  climbing_board(board);
  // As root the run never reads them, and the check shows DAYGEM.BBS in their place.
  const bool root = ::geteuid() == 0;
  for (const char* day : {"2026-03-02", "2026-03-03"}) {
    SCOPED_TRACE(day);
    ProgramRun run = board.run_check({"--show", day});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    if (root) {
      EXPECT_NE(run.output.find("DAYGEM.BBS, "), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(" (refused"), std::string::npos) << run.output;
    } else {
      EXPECT_NE(run.output.find(": it is /etc/passwd,"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find("outside the board's directories: the check does not read it."), std::string::npos)
          << run.output;
    }
    EXPECT_EQ(run.output.find(secret), std::string::npos) << run.output;
  }
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  if (root) return;
  ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "2026", "--html", "page"});
  EXPECT_NE(run.output.find("2 screens could not be pictured; the page says why."), std::string::npos) << run.output;
  std::optional<std::string> page = board.read("page/index.html");
  ASSERT_TRUE(page);
  EXPECT_NE(page->find(": no picture (it is /etc/passwd, outside the board&#39;s directories: the check does not "
                       "read it)"),
            std::string::npos);
  EXPECT_EQ(page->find(secret), std::string::npos);
}

// One task a picture, side by side: the page and its pictures are the same
// byte for byte as one thread draws them.
TEST(CheckProgram, ThePageIsTheSameDrawnOnOneThreadOrMany) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "3", {"DAY1.BBS", "DAY2.BBS", "GONE.BBS"}));
  int n = 0;
  for (const auto& [name, bytes] : board.snapshot()) {
    if (!name.starts_with("HOLIDAY/") || name == "HOLIDAY/DAY1.BBS") continue;
    // Each its own: a mix-up of two pictures shows.
    std::string screen = "\x1b[0m" + name + "\r\n";
    for (int row = 0; row <= n % 7; ++row) screen += "\x1b[1;3" + std::to_string(n % 8) + "m" + art_rows;
    board.write(name, screen + "\x1b[0;40;38;2;1;2;3t\x1b[1;200;100;0t" + std::to_string(n++) + "\r\n");
  }
  // Past the 1 MiB held for a drawing thread: read and drawn piece by piece between the others.
  std::string tall;
  for (std::size_t row = 0; row < 1200 || tall.size() <= std::size_t{1} << 20; ++row) tall += art_rows;
  board.write("HOLIDAY/DAY1.BBS", "\x1b[0mDAY1 1992\r\n" + tall);
  std::map<std::string, std::string> pages[2];
  for (int i = 0; i < 2; ++i) {
    std::string dir = i == 0 ? "one" : "many";
    ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", dir}, std::nullopt,
                                       {std::string("DAYGEM_CHECK_THREADS=") + (i == 0 ? "1" : "16")});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    for (const auto& [name, bytes] : board.snapshot())
      if (name.starts_with(dir + "/")) pages[i][name.substr(dir.size() + 1)] = bytes;
  }
  EXPECT_GT(pages[0].size(), 30u);
  ASSERT_EQ(pages[0].size(), pages[1].size());
  for (const auto& [name, bytes] : pages[0]) EXPECT_TRUE(pages[1][name] == bytes) << name;
}

/// A PNG's own width and height, from its header.
std::pair<int, int> png_size(const std::string& png) {
  auto number = [&](std::size_t at) {
    int n = 0;
    for (std::size_t i = at; i < at + 4 && i < png.size(); ++i) n = n * 256 + static_cast<unsigned char>(png[i]);
    return n;
  };
  return {number(16), number(20)};
}

// A count of 2.5 draws past the list a fifth of the day; FATH moves onto
// SUMM's day in 2027; an Advent range meets WINT and XMEV; VETS is OFF.
TEST(CheckProgram, ThePageHasEveryHolidayOfThePlanAndWhatEachDrawInstalls) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  // The screens in a directory of their own, and in the board's: the draws past the list name no file at all there.
  for (std::string screen_dir : {"HOLIDAY\\", ""}) {
    SCOPED_TRACE("screens in \"" + screen_dir + "\"");
    ScratchBoard board;
    make_good_board(board);
    board.write("HOLIDAY/ADV1.BBS", "ADVENT\r\nscreen\r\n");
    if (screen_dir.empty())
      for (const auto& [name, bytes] : board.snapshot())
        if (name.starts_with("HOLIDAY/")) board.write(name.substr(8), bytes);
    board.write("DAYGEM.CFG", config(screen_dir, "DISP\\", "2.5", {"DAY1.BBS", "DAY2.BBS"}));
    board.write("DAYGEM.HOL", "FATH 3 SUN JUN\r\nVETS OFF\r\nADVE 12-01..12-24 ADV1.BBS ; Advent\r\n");
    // The program pages_built asked, as the other page tests run it: a Windows build draws none.
    ProgramRun plan = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "2027"});
    ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "2027", "--html", "page"});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    std::optional<std::string> page = board.read("page/index.html");
    ASSERT_TRUE(page);

    using Row = std::pair<std::string, std::string>;  // date and code
    std::vector<Row> planned, listed;
    static const std::regex plan_row(
        "^[A-Z][a-z]{2} ([0-9]{2}-[0-9]{2})-2027 +[^ ]+(?: \\+[0-9]+)? +([A-Z0-9]{4})[ :,]");
    for (const std::string& line : lines_of(plan.output)) {
      std::smatch m;
      if (std::regex_search(line, m, plan_row)) planned.emplace_back(m[1], m[2]);
    }
    static const std::regex page_row(
        "<td class=\"date\"[^>]*>([0-9-]+)</td><td class=\"date\"[^>]*>[A-Za-z]+</td>"
        "<td class=\"code\"[^>]*>([^<]*)</td>");
    for (auto it = std::sregex_iterator(page->begin(), page->end(), page_row); it != std::sregex_iterator(); ++it)
      listed.emplace_back((*it)[1], (*it)[2]);
    EXPECT_EQ(listed, planned) << "the page lists what --plan lists";
    for (const Row& row : std::vector<Row>{{"06-20", "SUMM"}, {"11-11", "VETS"}, {"12-21", "ADVE"}, {"12-24", "ADVE"}})
      EXPECT_NE(std::find(listed.begin(), listed.end(), row), listed.end()) << row.first << " " << row.second;

    std::size_t nameless = page->find("<td>(no entry)</td>");
    ASSERT_NE(nameless, std::string::npos);
    std::string line = page->substr(nameless, page->find('\n', nameless) - nameless);
    EXPECT_NE(line.find("never read: DAYGEM.BBS instead"), std::string::npos) << line;
    EXPECT_NE(line.find("<a href=\"#screen-DAYGEM\">DAYGEM.BBS</a>"), std::string::npos) << line;
    EXPECT_NE(page->find("<div class=\"screen\" id=\"screen-DAYGEM\">\n<h3>DAYGEM.BBS <small>"), std::string::npos);
    EXPECT_EQ(page->find("alt=\"DAYGEM.BBS as installed\""), page->rfind("alt=\"DAYGEM.BBS as installed\""))
        << "pictured once";
    EXPECT_EQ(page->find(": no picture ("), std::string::npos);

    // At the size libansilove drew it, linked to it.
    static const std::regex img(
        "<a href=\"([^\"]+)\"><img src=\"([^\"]+)\"[^>]* width=\"([0-9]+)\" height=\"([0-9]+)\">");
    std::size_t pictures = 0;
    for (auto it = std::sregex_iterator(page->begin(), page->end(), img); it != std::sregex_iterator();
         ++it, ++pictures) {
      const std::smatch& m = *it;
      EXPECT_EQ(m[1], m[2]);
      std::optional<std::string> png = board.read("page/" + m[2].str());
      ASSERT_TRUE(png) << m[2];
      EXPECT_EQ(png_size(*png), std::make_pair(std::stoi(m[3]), std::stoi(m[4]))) << m[2];
      EXPECT_EQ(m[3], "640") << "80 columns of 8 pixels";
    }
    std::size_t images = 0;
    for (std::size_t at = page->find("<img "); at != std::string::npos; at = page->find("<img ", at + 1)) ++images;
    EXPECT_EQ(pictures, images) << "every picture linked and sized";
    EXPECT_GT(pictures, 30u);
  }
}
// The weeks open on the day the country of DAYGEM.HOL opens them, as its
// first line names it, or else on the locale's.
TEST(CheckProgram, ThePagesWeeksOpenOnTheDayTheBoardsCountryOpensThem) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  struct Case {
    const char* first_line;
    const char* heading;
  } cases[] = {
      {"; DAYGEM.HOL: the holidays of Sweden, read by daygem each night.", "<tr><th>Mo</th><th>Tu</th>"},
      {"; DAYGEM.HOL: the holidays of the United States, read by daygem each night.", "<tr><th>Su</th><th>Mo</th>"},
      {"; DAYGEM.HOL: the holidays of Atlantis, read by daygem each night.", "<tr><th>Su</th><th>Mo</th>"},
      {"; this board's days", "<tr><th>Su</th><th>Mo</th>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first_line);
    ScratchBoard board;
    make_good_board(board);
    board.write("DAYGEM.HOL", std::string(c.first_line) + "\r\nXMAS 12-25\r\n");
    // The C locale opens the week on Sunday.
    ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "2026", "--html", "page"}, std::nullopt,
                                       {"LC_ALL=C"});
    EXPECT_EQ(run.exit_status, 0) << run.output;
    std::string page = board.read("page/index.html").value_or("");
    std::size_t months = 0;
    for (std::size_t at = page.find(c.heading); at != std::string::npos; at = page.find(c.heading, at + 1)) ++months;
    EXPECT_EQ(months, 12u);
  }
}

}  // namespace
}  // namespace daygem::testing
