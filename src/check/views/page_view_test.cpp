/*
 * Plans a year for a board held in memory, renders it and checks the HTML as text, by substrings,
 * counts and regular expressions. A test first changes the board's files and then makes a Page,
 * which reads the board, plans the year and names the pictures in its constructor; files changed
 * later would not be seen. Pictures are not drawn here, so tests that need sizes, notes or codes
 * set them on the Page before calling html(), which renders anew at each call. The free functions
 * cut the page into rows and parts and follow a cell's link to its picture.
 */
#include "check/views/page_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "calendar/date_pieces.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;
using namespace std::chrono;

// The search resumes one character after a match begins, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

/// A line of the holidays' list: its date, code and the cells after its name.
struct ListRow {
  // The date is month and day as printed, such as 12-25. The rest is raw HTML from the end of the
  // code's cell to the end of the row, so it opens with the name's cell where the row has one.
  std::string date, code, rest;
  bool operator==(const ListRow&) const = default;
};

// Finds the rows by a date cell, a weekday cell and a code cell side by side, in the page's order.
// The dot does not match a line break, so a row has to stand on one line and the last group cannot
// run into the next row. Attributes such as rowspan may follow the class.
std::vector<ListRow> list_rows(const std::string& html) {
  static const std::regex row(
      "<td class=\"date\"[^>]*>([0-9-]+)</td><td class=\"date\"[^>]*>[A-Za-z]+</td>"
      "<td class=\"code\"[^>]*>([^<]*)</td>(.*)</tr>");
  std::vector<ListRow> rows;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), row); it != std::sregex_iterator(); ++it)
    rows.push_back({(*it)[1], (*it)[2], (*it)[3]});
  return rows;
}

/// The page between two markers of it.
std::string part_of(const std::string& html, const std::string& from, const std::string& to) {
  // The result includes the first marker but not the second, which is looked for from the first
  // onwards. With the first marker absent, the second search starts at npos and finds nothing, so
  // the answer is empty, as it is when the second is absent.
  std::size_t begin = html.find(from);
  std::size_t end = html.find(to, begin);
  return begin == std::string::npos || end == std::string::npos ? "" : html.substr(begin, end - begin);
}

/// The screen a cell links to, by the alt text of its picture under Screens.
std::string pictured(const std::string& html, const std::string& cell) {
  // Takes the first link to a screen in the cell, cuts out the block with that id and reads the
  // alt text there: a link to #screen-DAYGEM gives "DAYGEM.BBS". Empty when the cell has no such
  // link or the block no image. The id must be used before the second search, which overwrites m.
  static const std::regex link("<a href=\"#(screen-[^\"]*)\">");
  std::smatch m;
  if (!std::regex_search(cell, m, link)) return "";
  std::string screen = part_of(html, "<div class=\"screen\" id=\"" + m[1].str() + "\">", "</div>");
  static const std::regex alt("alt=\"([^\"]*) as installed\"");
  return std::regex_search(screen, m, alt) ? m[1].str() : "";
}

/// A board's year as the page has it.
struct Page {
  // Each step needs the one before it: the board is read with commands, the plan is made from the
  // board and the pictures from the plan.
  explicit Page(MemoryFileSystem& files, year y = 1993y)
      : board(read_board(files, commands, read_config_for_check(files), BoardReach::screens)),
        plan(plan_year(board, y)),
        pictures(plan) {}

  // The date must lie in the planned year. The result of the search is dereferenced unchecked, so
  // a date of 1994 on a page of 1993 is undefined behaviour.
  const DayScreens& on(year_month_day date) const {
    return *std::find_if(plan.days.begin(), plan.days.end(), [&](const PlannedDay& d) {
              return d.date == date;
            })->screens;
  }
  // Counts days, not holidays: one that has several days of the year counts once for each of them.
  std::size_t holiday_days() const {
    return std::count_if(plan.days.begin(), plan.days.end(), [](const PlannedDay& d) { return d.screens->holiday; });
  }
  // Only for a share that installs something. For a fatal one the optional is empty and must not
  // be dereferenced.
  const PagePicture& picture_of(const Share& share) const { return pictures.pictures.at(*pictures.of(share)); }
  std::string html(const PageDays& days = {}) const { return page_html(board, plan, pictures, days); }

  // Members are initialised in the order declared here, whatever the constructor's list says, so
  // this order must stay: commands, board, plan, pictures.
  MemoryCommandRunner commands;
  Board board;
  Plan plan;
  PagePictures pictures;
};

TEST(PlanPage, MissingScreensShowWhatIsInstalledInstead) {
  MemoryFileSystem files;
  make_board(files);
  // Two draws from two names, the second without a file. Its angle brackets also test that names
  // from the configuration are escaped.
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
  // Both shares are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(page.picture_of(draws[0]).screen, "SPRING1.BBS");
  EXPECT_EQ(draws[1].outcome, Outcome::stand_in);
  EXPECT_EQ(page.pictures.of(draws[1]), page.pictures.of(xmas.shares[0])) << "one picture for each file installed";
  EXPECT_EQ(page.pictures.pictures.size(), 34u + 1) << "33 holiday screens, SPRING1.BBS and DAYGEM.BBS";

  // Sizes come before the first picture loses its file, so that picture lacks an image for that
  // reason alone.
  for (PagePicture& picture : page.pictures.pictures) picture.width = 640, picture.height = 32;
  // An empty file makes the page print the note in place of the image. Of 35 pictures 34 then have
  // an image, which the count below expects.
  page.pictures.pictures[0].file.clear();
  page.pictures.pictures[0].note = "libansilove: <broken>";
  std::string html = page.html();
  // One caption for each month.
  EXPECT_EQ(occurrences(html, "<caption>"), 12u);
  EXPECT_EQ(occurrences(html, "<script"), 0u);
  EXPECT_EQ(occurrences(html, "&lt;b&gt;GONE.BBS"), 1u);
  // The pattern stops before the closing bracket, because the calendar's link goes on with a
  // title.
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
  // With the holiday's own screen and the default both gone, nothing is left to install on 25
  // December, and the share has no picture.
  files.files.erase("HOLIDAY\\DAYGEM.BBS");
  Page page(files);
  EXPECT_FALSE(page_ready(page.plan));
  EXPECT_FALSE(page.pictures.of(page.on(1993y / 12 / 25).shares[0]));
  EXPECT_NE(page.html().find("nothing is installed: the run ends with a fatal report"), std::string::npos);
}

TEST(PlanPage, DrawsThatFindNoNameShowWhatStandsIn) {
  // The same draw with and without the default screen: the cell changes from a link to a warning,
  // and the year from ready to not ready.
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
    // A count of 2.5 makes up to three draws. With two names the third finds none and gets the row
    // "(no entry)".
    files.files["DAYGEM.CFG"] = board_config("2.5", {"SPRING1.BBS", "SUMMER1.BBS"});
    if (!c.default_screen) files.files.erase("HOLIDAY\\DAYGEM.BBS");
    Page page(files);
    EXPECT_EQ(page_ready(page.plan), c.ready);
    std::string html = page.html();
    std::size_t row = html.find("<td>(no entry)</td>");
    ASSERT_NE(row, std::string::npos);
    // A row is one line of the page, so cutting at the line break keeps the next row's cells out
    // of the check.
    std::string line = html.substr(row, html.find('\n', row) - row);
    EXPECT_NE(line.find(c.cell), std::string::npos) << line;
    // The warning cell has no link to a screen, so pictured gives an empty string for it.
    EXPECT_EQ(pictured(html, line), c.default_screen ? "DAYGEM.BBS" : "");
  }
}

TEST(PlanPage, HolidaysAreThoseDaygemHolLeaves) {
  MemoryFileSystem files;
  make_board(files);
  // The four lines take different ways through the file: a day given by a rule, a new holiday with
  // two screens, a table day with screens named, and a table day without.
  files.files["DAYGEM.HOL"] =
      "EAST EASTER\r\nANNI 06-01 ANNI1.BBS ANNI2.BBS ; the board's birthday\r\nXMAS 12-25 XMAS.BBS\r\nFOOL 04-01\r\n";
  // ANNI2.BBS is not written, so the birthday's first share is installed and its second falls back
  // to the default screen.
  files.files["HOLIDAY\\ANNI1.BBS"] = "one\r\n";
  Page page(files);
  const DayScreens& easter = page.on(1993y / 4 / 11);
  ASSERT_TRUE(easter.holiday);
  EXPECT_EQ(easter.holiday->holiday->code, "EAST") << "Easter 1993";
  const DayScreens& birthday = page.on(1993y / 6 / 1);
  ASSERT_EQ(birthday.shares.size(), 2u);
  EXPECT_EQ(birthday.shares[0].outcome, Outcome::installed);
  EXPECT_EQ(birthday.shares[1].outcome, Outcome::stand_in);
  // The birthday adds one day to the board's usual 34; the other three lines add none.
  EXPECT_EQ(page.plan.ordinary_days(), 365u - 35u);
  std::string html = page.html();
  EXPECT_NE(html.find("moved by DAYGEM.HOL line 1: EASTER"), std::string::npos);
  // On the table's own day a line moves nothing.
  EXPECT_NE(html.find("<small>DAYGEM.HOL line 3 names its screens</small>"), std::string::npos);
  EXPECT_NE(html.find("<small>DAYGEM.HOL line 4 keeps its table day</small>"), std::string::npos);
  EXPECT_EQ(html.find("moved by DAYGEM.HOL line 3"), std::string::npos);
  // One screen of two lacking is enough to mark the whole day as missing.
  EXPECT_NE(html.find("<td class=\"holiday missing\">1<br><a href=\"#d06-01\""), std::string::npos);
  // The birthday has two shares, so a cell common to both spans two rows.
  EXPECT_NE(html.find("rowspan=\"2\""), std::string::npos);
}

// The list has every holiday --plan has: those a day shows, those another
// one hides, those DAYGEM.HOL turns OFF, by date.
TEST(PlanPage, HolidaysHiddenOrTurnedOffAreListedAsThePlanHasThem) {
  // In the second case the third Sunday of June 2027 is the 20th, the day SUMM falls on, so FATH
  // hides it. In the third the range meets WINT on the 21st and XMEV on the 24th. Both keep their
  // day, and ADVE is listed after them as not shown.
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
    // Written in every case, though only the range names it.
    files.files["HOLIDAY\\ADV1.BBS"] = "advent\r\n";
    Page page(files, c.in);
    for (PagePicture& picture : page.pictures.pictures) picture.width = 640, picture.height = 16;
    std::vector<ListRow> rows = list_rows(page.html());

    // One line for each share of a shown holiday, each holiday hidden and each turned OFF, by date.
    std::vector<std::pair<std::string, std::string>> planned, listed;
    // A day gives its shown holiday first and then those it hides, the order the list must have
    // within one date.
    for (const PlannedDay& day : page.plan.days) {
      if (!day.screens->holiday) continue;
      planned.emplace_back(month_day_text(day.date), day.screens->holiday->holiday->code);
      for (const PlanHoliday& hidden : day.hidden) planned.emplace_back(month_day_text(day.date), hidden.holiday->code);
    }
    for (const RemovedHoliday& off : page.plan.removed)
      planned.emplace_back(month_day_text(off.date), off.holiday->code);
    // Holidays turned OFF were added at the end and move to their dates here. The sort has to be
    // stable: it compares dates alone and must keep shown before hidden on the same day. Comparing
    // as text works because month and day have two digits each.
    std::stable_sort(planned.begin(), planned.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const ListRow& row : rows) listed.emplace_back(row.date, row.code);
    // Comparing whole lists also catches a row too many, one left out or one out of place.
    EXPECT_EQ(listed, planned);

    // Each search starts from the row found last, so the wanted rows must come in this order, with
    // others allowed between. Once one is not found, the search stands at the end and later ones
    // fail too.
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
  // The ## stands for the day of the month, so on 24 December the name is ADV24.BBS, the file
  // written below.
  files.files["DAYGEM.HOL"] = "ADVE 12-01..12-24 ADV##.BBS ; Advent\r\n";
  files.files["HOLIDAY\\ADV24.BBS"] = "door 24\r\n";
  // Without its screen XMEV gives up the day to ADVE, whose screen for that day exists.
  files.files.erase("HOLIDAY\\XMEV.BBS");
  Page page(files);
  for (PagePicture& picture : page.pictures.pictures) picture.width = 640, picture.height = 16;
  std::string html = page.html();
  std::vector<ListRow> rows = list_rows(html);
  // Both calls return iterators into the same vector, which lets the test compare them to see
  // which row comes first.
  auto row = [&](const std::string& code) {
    return std::find_if(rows.begin(), rows.end(),
                        [&](const ListRow& r) { return r.date == "12-24" && r.code == code; });
  };
  // Both rows are dereferenced below, so they must exist before the test goes on.
  ASSERT_NE(row("ADVE"), rows.end());
  ASSERT_NE(row("XMEV"), rows.end());
  EXPECT_LT(row("ADVE"), row("XMEV")) << "the holiday that has the day comes first";
  EXPECT_NE(row("ADVE")->rest.find("<a href=\"#screen-ADV24\">"), std::string::npos)
      << "ADV24.BBS pictured as installed";
  EXPECT_NE(row("XMEV")->rest.find("missing: ADV24.BBS of <a href=\"#d12-24\">ADVE</a> instead"), std::string::npos)
      << row("XMEV")->rest;
  std::string calendar = part_of(html, "<h2 id=\"calendar\">", "<h2 id=\"holidays\">");
  // The class is plain "holiday", not "holiday missing": the day has a screen to show, and XMEV's
  // lack of one is told in the title alone.
  EXPECT_NE(calendar.find("<td class=\"holiday\">24<br><a href=\"#d12-24\" title=\"Advent; XMEV missing\">ADVE</a>"),
            std::string::npos);
}

TEST(PlanPage, ADayTurnedOffIsGreyInTheCalendarAndLinksToItsLine) {
  MemoryFileSystem files;
  make_board(files);
  // Two holidays are turned OFF with different results: 11 November becomes an ordinary day, while
  // 24 December still has ADVE.
  files.files["DAYGEM.HOL"] = "VETS OFF\r\nXMEV OFF\r\nADVE 12-24 ADV1.BBS ; Christmas Eve's day, kept\r\n";
  files.files["HOLIDAY\\ADV1.BBS"] = "advent\r\n";
  Page page(files);
  std::string html = page.html();
  std::string calendar = part_of(html, "<h2 id=\"calendar\">", "<h2 id=\"holidays\">");
  // A removed holiday's row has an id beginning with "off", apart from the "d" of a shown day, so
  // the link leads to the line that explains the grey.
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
  // The row of a day turned OFF may link to #other, so that id must exist, and once only.
  EXPECT_EQ(occurrences(html, "<h2 id=\"other\">"), 1u);
}

// Each colour a day's cell takes is in the legend, by the very class that gives it its colour.
TEST(PlanPage, TheLegendTellsEveryColourOfTheCalendar) {
  MemoryFileSystem files;
  make_board(files);
  // VETS turned OFF gives a grey cell and the lost XMAS.BBS a "holiday missing" one. With plain
  // days and ordinary holidays, all four kinds of cell are on the page.
  files.files["DAYGEM.HOL"] = "VETS OFF\r\n";
  files.files.erase("HOLIDAY\\XMAS.BBS");
  Page page(files);
  std::string html = page.html();
  std::string calendar = part_of(html, "<h2 id=\"calendar\">", "<h3>");
  std::string legend = part_of(html, "<table class=\"legend\">", "</table>");
  std::string style = part_of(html, "<style>", "</style>");
  ASSERT_NE(legend, "");
  std::set<std::string> classes;
  // A cell must open with a digit, which leaves out the blanks before and after a month. A plain
  // day has no class; its group is unmatched and reads as an empty string.
  static const std::regex cell("<td(?: class=\"([^\"]*)\")?>[0-9]");
  for (auto it = std::sregex_iterator(calendar.begin(), calendar.end(), cell); it != std::sregex_iterator(); ++it)
    classes.insert((*it)[1]);
  EXPECT_EQ(classes, (std::set<std::string>{"", "holiday", "holiday missing", "off"}));
  for (const std::string& css : classes) {
    SCOPED_TRACE(css);
    EXPECT_NE(legend.find("<tr><td" + (css.empty() ? "" : " class=\"" + css + "\"") + "></td><td>"), std::string::npos);
    // A cell with two classes is checked word by word: "holiday missing" needs both td.holiday and
    // td.missing in the style.
    std::istringstream words(css);
    for (std::string word; words >> word;) {
      EXPECT_NE(style.find("td." + word), std::string::npos) << "a colour of its own";
    }
  }
  EXPECT_NE(legend.find("<tr><td class=\"missing\"></td><td>pink: in the lists"), std::string::npos);

  // No two colours alike, each far from the others and dark text readable on it.
  static const std::regex named("<tr><td[^>]*></td><td>([a-z ]+):");
  // The set drops repeated names, so it is smaller than the number of rows if two rows share a
  // colour name.
  std::set<std::string> names;
  std::size_t rows = 0;
  for (auto it = std::sregex_iterator(legend.begin(), legend.end(), named); it != std::sregex_iterator(); ++it, ++rows)
    names.insert((*it)[1]);
  EXPECT_EQ(names.size(), rows);
  static const std::regex background("background: #([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})");
  // White is put in by hand as the colour of a plain day. The page writes it as #fff, which the
  // six-digit pattern does not match.
  std::vector<std::array<int, 3>> colours{{255, 255, 255}};
  // Keeps a colour only if "td." comes after the last line break before it, that is, when the rule
  // on its own line is for a cell. The prefix runs from the end of the previous match, so it holds
  // the start of that line.
  for (auto it = std::sregex_iterator(style.begin(), style.end(), background); it != std::sregex_iterator(); ++it)
    if (it->prefix().str().rfind("td.") != std::string::npos &&
        it->prefix().str().rfind('\n') < it->prefix().str().rfind("td."))
      colours.push_back(
          {std::stoi((*it)[1], nullptr, 16), std::stoi((*it)[2], nullptr, 16), std::stoi((*it)[3], nullptr, 16)});
  EXPECT_EQ(colours.size(), 1u + 4) << "white and the four of the cells";
  // Relative luminance as WCAG defines it: each channel is made linear, then weighted, green the
  // most.
  auto luminance = [](const std::array<int, 3>& c) {
    double sum = 0, weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
      double v = c[i] / 255.0;
      sum += weights[i] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  for (std::size_t i = 0; i < colours.size(); ++i) {
    // WCAG's contrast ratio with black, whose luminance is 0; 7 is the level for enhanced
    // contrast. The grey #c8c8c8 has a luminance of about 0.58, which gives about 12.5.
    EXPECT_GE((luminance(colours[i]) + 0.05) / 0.05, 7.0) << "black text on colour " << i;
    for (std::size_t j = 0; j < i; ++j) {
      // The distance is the sum of the differences in red, green and blue. The closest pair is the
      // grey #c8c8c8 and the pink #f4a6cf: 44 + 34 + 7 = 85, just above the limit, so a small
      // change to either can fail here.
      int apart = 0;
      for (int k = 0; k < 3; ++k) apart += std::abs(colours[i][k] - colours[j][k]);
      EXPECT_GT(apart, 80) << "colours " << j << " and " << i;
    }
  }
}

// Weeks open on the day asked; the day asked as today is marked where the year has it.
TEST(PlanPage, WeeksOpenOnTheDayAskedAndTodayIsMarked) {
  // The blanks are the days from the first column to Friday: five from Sunday, four from Monday,
  // six from Saturday. The third case asks for a day of 1994 on a page of 1993, so nothing may be
  // marked.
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
  // One Page serves all cases, since the first weekday and today matter only when rendering.
  Page page(files);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    std::string html = page.html({c.today, c.first});
    EXPECT_EQ(occurrences(html, c.heading), 12u);
    std::string january = part_of(html, "<caption>January", "</table>");
    std::string lead;
    for (std::size_t i = 0; i < c.lead; ++i) lead += "<td></td>";
    // The first check wants at least this many blanks at the start of the row and the next rules
    // out one more; together they fix the number.
    EXPECT_NE(january.find("</tr>\n<tr>" + lead + "<td"), std::string::npos) << january;
    EXPECT_EQ(january.find("</tr>\n<tr>" + lead + "<td></td>"), std::string::npos) << january;
    // The closing bracket in the pattern keeps the style's own td[aria-current="date"] out of the
    // count.
    EXPECT_EQ(occurrences(html, "aria-current=\"date\">"), c.marked ? 1u : 0u);
    if (c.marked) EXPECT_NE(html.find(c.marked), std::string::npos);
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
  // The search for "<" starts at 4 to pass the one that opens the cell, so the text is cut at the
  // end of the name.
  for (const ListRow& row : rows)
    if (row.code == "XMAS") named.push_back(row.date + " " + row.rest.substr(0, row.rest.find('<', 4)));
  EXPECT_EQ(named, (std::vector<std::string>{"12-25 <td rowspan=\"1\">Christmas",
                                             "12-27 <td rowspan=\"1\">Christmas (day off)"}));
  // The calendar shows just the code, so the words "day off" are in the link's title there.
  EXPECT_NE(html.find("title=\"Christmas (day off)\">XMAS</a>"), std::string::npos) << "in the calendar too";
}

// A date squeezed by the pictures beside it must not break at its dash.
TEST(PlanPage, DatesInTheListsNeverWrap) {
  MemoryFileSystem files;
  make_board(files);
  // Besides the shown holidays this gives two more kinds of dated row: VETS turned OFF, and SUMM
  // hidden by FATH on 20 June.
  files.files["DAYGEM.HOL"] = "VETS OFF\r\nFATH 06-20\r\n";
  Page page(files);
  std::string html = page.html();
  EXPECT_NE(html.find("table.list th, td.date, td.code { white-space: nowrap; }"), std::string::npos);
  std::string list = part_of(html, "<h2 id=\"holidays\">", "</table>");
  // Takes a date cell with any attributes or none, so one that lacks the class is found and fails,
  // where list_rows would pass over it.
  static const std::regex dated_cell("<td([^>]*)>[0-9][0-9]-[0-9][0-9]</td>");
  std::size_t cells = 0;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), dated_cell); it != std::sregex_iterator(); ++it) {
    EXPECT_NE((*it)[1].str().find("class=\"date\""), std::string::npos) << (*it)[0];
    ++cells;
  }
  // Equal counts show that the loop saw each row of the list and did not pass by finding nothing.
  EXPECT_EQ(cells, list_rows(html).size());
  EXPECT_EQ(cells, page.holiday_days() + 2) << "the hidden SUMM and the VETS turned OFF too";
}

// Shown at the size libansilove drew them, each linked to its file.
TEST(PlanPage, PicturesAtTheirOwnSizeLinkedToTheirFiles) {
  // No two of these are alike in both numbers, so a mix-up between neighbouring pictures shows.
  struct Size {
    int width, height;
  } sizes[] = {{640, 16}, {640, 400}, {720, 32}};
  MemoryFileSystem files;
  make_board(files);
  Page page(files);
  std::vector<PagePicture>& pictures = page.pictures.pictures;
  // The index modulo 3 goes round the sizes: pictures 0, 3 and 6 get 640 by 16, and picture 5 gets
  // 720 by 32.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    pictures[i].width = sizes[i % 3].width, pictures[i].height = sizes[i % 3].height;
  std::string html = page.html();
  static const std::regex img(
      "<a href=\"([^\"]+)\"><img src=\"([^\"]+)\" alt=\"[^\"]*\" width=\"([0-9]+)\" "
      "height=\"([0-9]+)\"></a>");
  std::size_t shown = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), img); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    EXPECT_EQ(m[1], m[2]) << "linked to the picture itself";
    auto picture = std::find_if(pictures.begin(), pictures.end(), [&](const PagePicture& p) { return p.file == m[2]; });
    // The picture is read through this iterator next, so an unknown file name must end the test.
    ASSERT_NE(picture, pictures.end()) << m[2];
    EXPECT_EQ(m[3], std::to_string(picture->width)) << m[2];
    EXPECT_EQ(m[4], std::to_string(picture->height)) << m[2];
    ++shown;
  }
  // Images the pattern did not match, for want of a link or a size, make these counts differ.
  EXPECT_EQ(shown, occurrences(html, "<img "));
  EXPECT_EQ(shown, 34u + 2);
}

// Each picture is of its first day, whose date its codes print; under it
// the codes it is drawn in and what is not drawn, and nothing for ANSI alone.
TEST(PlanPage, UnderAPictureItsCodesAndWhatIsNotDrawn) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.CFG"] = board_config("1", {"SPRING1.BBS"});
  Page page(files);
  const PagePicture& xmas = page.picture_of(page.on(1993y / 12 / 25).shares.front());
  EXPECT_EQ(xmas.day, 1993y / 12 / 25);
  const PagePicture& ordinary = page.picture_of(page.plan.ordinary->shares.front());
  EXPECT_EQ(ordinary.day, 1993y / 1 / 2) << "the first day that is no holiday";
  // This page is made while the codes are still the defaults, and has to be free of both phrases.
  std::string plain = page.html();
  EXPECT_EQ(occurrences(plain, "drawn as"), 0u);
  EXPECT_EQ(occurrences(plain, "not drawn"), 0u);

  for (PagePicture& picture : page.pictures.pictures) {
    if (picture.screen != "XMAS.BBS") continue;
    picture.codes = {CodeFamily::synchronet, false};
    // Two counts, because one is worded "once" and a higher one as a number of times.
    picture.undrawn = {{"^AE", 2}, {"@HANGUP@", 1}};
  }
  // The first picture must be another than XMAS.BBS, or this would overwrite the codes just set
  // and the Synchronet line would be gone.
  page.pictures.pictures.at(0).codes = {CodeFamily::pipe, true};
  std::string html = page.html();
  EXPECT_EQ(occurrences(html, "<small>drawn as Synchronet&#39;s Ctrl-A codes (found in its bytes)</small>"), 1u);
  EXPECT_EQ(occurrences(html, "<small class=\"unseen\">not drawn: ^AE (2 times), @HANGUP@ (once)</small>"), 1u);
  EXPECT_EQ(occurrences(html, "drawn as pipe codes (Mystic, Renegade, WWIV 5) (--codes pipe)"), 1u);
}

// Every share of an ordinary day shows what the run installs for it: the
// screen, or the default screen in its place.
TEST(PlanPage, EachShareOfAnOrdinaryDayShowsWhatTheRunInstalls) {
  // A fraction adds a row: 2.5 gives three and 1.5 gives two. A count of 0 still gives one row,
  // with the default screen. Where the names run out or a file is lacking, DAYGEM.BBS is expected.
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
    // The number cell may be empty, and the row must hold a link to a screen. A row without one is
    // not matched, which leaves the list of pictures too short.
    static const std::regex row("<tr><td>[0-9]*</td><td>([^<]*)</td>.*<a href=\"#screen-.*");
    std::vector<std::string> alts;
    for (auto it = std::sregex_iterator(other.begin(), other.end(), row); it != std::sregex_iterator(); ++it) {
      alts.push_back(pictured(html, (*it)[0]));
      if ((*it)[1] == "(no entry)") {
        EXPECT_NE((*it)[0].str().find("never read: DAYGEM.BBS instead"), std::string::npos) << "said so";
      }
    }
    // Compares number, order and names at once, so an extra row fails as well as a wrong picture.
    EXPECT_EQ(alts, c.installed);
  }
}

}  // namespace
}  // namespace daygem
