/*
 * Checks the board codes by what they draw. Most tests walk a table of small screens, draw each
 * with draw_coded() and compare the cells, the row text or the list of undrawn codes with what is
 * expected. Where a code has an ANSI counterpart, draw_ansi() draws that and the two grids must
 * agree cell by cell. The rest cover feeding byte by byte, the SAUCE record, and finding a family
 * by its codes or its name.
 */
#include "preview/board_codes.h"

#include <gtest/gtest.h>

#include "support/sauce_fixture.h"

namespace daygem {

// GoogleTest finds this by argument-dependent lookup, so it has to sit in UndrawnCode's own
// namespace and not in the unnamed one below. A failure then prints "^AE x2" instead of raw bytes.
void PrintTo(const UndrawnCode& code, std::ostream* out) { *out << code.code << " x" << code.count; }

namespace {

// The characters of a row without the blanks that pad it to full width, so that expected rows can
// be written at their own length.
std::string text_of(const ArtRow& row) {
  std::string text;
  for (const Cell& cell : row) text += static_cast<char>(cell.ch);
  // On a row of blanks nothing is found: npos + 1 wraps to 0 and the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// Where the cells of two drawings differ, or empty.
std::string difference(const ScreenArt& ours, const ScreenArt& theirs) {
  // Compared before the cells, because the loop below uses one row index for both grids.
  if (ours.rows.size() != theirs.rows.size())
    return std::to_string(ours.rows.size()) + " rows against " + std::to_string(theirs.rows.size());
  // Stops at the first cell that differs and reports it counting from 1. Whole cells are compared,
  // so two cells may differ in more than the character and attribute the message shows.
  for (std::size_t row = 0; row < ours.rows.size(); ++row)
    for (std::size_t column = 0; column < art_columns; ++column)
      if (ours.rows[row][column] != theirs.rows[row][column])
        return "row " + std::to_string(row + 1) + " column " + std::to_string(column + 1) + ": '" +
               std::string(1, static_cast<char>(ours.rows[row][column].ch)) + "' in " +
               std::to_string(ours.rows[row][column].attribute) + " against '" +
               std::string(1, static_cast<char>(theirs.rows[row][column].ch)) + "' in " +
               std::to_string(theirs.rows[row][column].attribute);
  return "";
}

// One screen written both ways. In the table the literals break after \x01 or \x03 where a hex
// digit follows: a hex escape takes in as many digits as it finds, so "\x014" would be one
// character and not Ctrl-A and a 4.
struct Equivalent {
  CodeFamily family;
  std::string coded;
  // Colours here follow ANSI's order and not the PC's. Pipe code |20 is background 20 - 16 = 4,
  // red on a PC, and is written 41. |25 is 25 - 16 = 9, which is blink (8) over blue (1), written
  // 5;44.
  std::string ansi;  // what the board sends an ANSI caller for it
};

// Codes from each package's documentation, each beside the ANSI bytes that
// draw the same; text around them shows the colours and the cursor.
const Equivalent equivalents[] = {
    // Synchronet: colours, backgrounds in ANSI's order, high, blink, normal.
    {CodeFamily::synchronet,
     "\x01rR\x01gG\x01yY\x01"
     "bB\x01mM\x01"
     "cC\x01wW\x01kK",
     "\x1b[31mR\x1b[32mG\x1b[33mY\x1b[34mB\x1b[35mM\x1b[36mC\x1b[37mW\x1b[30mK"},
    {CodeFamily::synchronet,
     "\x01"
     "1a\x01"
     "4b\x01"
     "6c\x01"
     "3d\x01"
     "0e",
     "\x1b[41ma\x1b[44mb\x1b[46mc\x1b[43md\x1b[40me"},
    {CodeFamily::synchronet,
     "\x01h\x01rHot\x01i\x01"
     "2Blink\x01nNormal",
     "\x1b[1;31mHot\x1b[5;42mBlink\x1b[0mNormal"},
    {CodeFamily::synchronet,
     "\x01HBright\x01-plain\x01"
     "4X\x01_Y\x01_Z",
     "\x1b[1mBright\x1b[0mplain\x1b[44mX\x1b[0mYZ"},
    {CodeFamily::synchronet, "ab\r\nc\x01Lclear", "ab\r\nc\x1b[2Jclear"},
    {CodeFamily::synchronet, "abc\x01<\x01<X\x01>\r\n\x01'H", "abc\x1b[2DX\x1b[K\r\n\x1b[HH"},
    {CodeFamily::synchronet, "ab\x01[c\x01]d", "ab\rc\nd"},
    {CodeFamily::synchronet,
     "a\x01\x83"
     "b\x01\x7f"
     "c",
     "a\x1b[4Cbc"},
    {CodeFamily::synchronet,
     "a\x01pb\x01q\x01,\x01;\x01.c\x01"
     "Ad",
     "abc\x01"
     "d"},
    {CodeFamily::synchronet, "shown\x01zhidden", "shown"},
    {CodeFamily::synchronet, "\x1b[1;33mANSI too\x01n.", "\x1b[1;33mANSI too\x1b[0m."},
    // Pipe codes: 00-15 the foreground, 16-23 the background.
    {CodeFamily::pipe, "|01a|09b|14c|15d|00e|07f", "\x1b[34ma\x1b[1;34mb\x1b[1;33mc\x1b[1;37md\x1b[0;30me\x1b[0;37mf"},
    {CodeFamily::pipe, "|15|17blue|20red|23grey|16|25blink|31|20",
     "\x1b[1;37;44mblue\x1b[41mred\x1b[47mgrey\x1b[40m\x1b[5;44mblink\x1b[47m\x1b[25;41m"},
    {CodeFamily::pipe, "a|CLb|CRc|PAd", "a\x1b[2Jb\r\ncd"},
    {CodeFamily::pipe, "abcdef|[D03X|[C02Y|[A01|[B01Z|[K|[X05Q", "abcdef\x1b[3DX\x1b[2CY\x1b[A\x1b[BZ\x1b[K\r\x1b[4CQ"},
    {CodeFamily::pipe, "a|b||c|", "a|b||c|"},
    // WWIV: hearts in the colours of a new caller, and pipe codes beside them.
    {CodeFamily::wwiv,
     "\x03"
     "0a\x03"
     "1b\x03"
     "2c\x03"
     "3d\x03"
     "4e",
     "\x1b[0;37ma\x1b[1;36mb\x1b[1;33mc\x1b[0;35md\x1b[1;37;44me"},
    {CodeFamily::wwiv,
     "\x03"
     "5f\x03"
     "6g\x03"
     "7h\x03"
     "8i\x03"
     "9j",
     "\x1b[0;32mf\x1b[0;1;31mg\x1b[0;1;34mh\x1b[0;33mi\x1b[0;36mj"},
    {CodeFamily::wwiv, "|#5green|12red|@!.", "\x1b[0;32mgreen\x1b[1;31mred."},
    // PCBoard: @X background then foreground; a background 8-F blinks.
    {CodeFamily::pcboard, "@X0Fa@X1Eb@X47c@X8Cd@XF0e@x07f",
     "\x1b[0;1;37;40ma\x1b[1;33;44mb\x1b[0;37;41mc\x1b[1;5;31;40md\x1b[0;5;30;47me\x1b[0mf"},
    {CodeFamily::pcboard, "old\r\n@CLS@new@MORE@@PAUSE@@BEEP@@WAIT@@DELAY:20@@QON@!", "old\r\n\x1b[2Jnew!"},
    {CodeFamily::pcboard, "@X1Ea@X00@X47b@XFFc", "\x1b[1;33;44ma\x1b[0;37;41mb\x1b[1;33;44mc"},
    {CodeFamily::pcboard, "shown@HANGUP@hidden", "shown"},
    {CodeFamily::pcboard, "abcdef@POS:10@X@CLREOL@@pos:2@Y", "abcdef\r\x1b[9CX\x1b[K\r\x1b[1CY"},
    {CodeFamily::pcboard, "mail@home.org @ 5@XYZ @X @DATE@ @home@", "mail@home.org @ 5@XYZ @X @DATE@ @home@"},
    // Wildcat!: @bf@, background then foreground.
    {CodeFamily::wildcat, "@0F@a@1F@b@47@c@0e@d@9A@e",
     "\x1b[0;1;37ma\x1b[44mb\x1b[0;37;41mc\x1b[0;1;33md\x1b[0;1;5;32;44me"},
    {CodeFamily::wildcat, "me@home@ @ 12@", "me@home@ @ 12@"},
};

// Both sides pass through the same ANSI drawing, so a difference comes from the translation of the
// codes and not from how cells are kept.
TEST(BoardCodes, EachCodeDrawsAsItsAnsiEquivalent) {
  for (const Equivalent& e : equivalents) {
    SCOPED_TRACE(std::string(code_family_name(e.family)) + ": " + e.ansi);
    CodedScreen coded = draw_coded(e.coded, e.family, {});
    EXPECT_EQ(difference(coded.art, draw_ansi(e.ansi)), "");
    // The grids could agree even if a code had been skipped as unknown, so the list of undrawn
    // codes must be empty too.
    EXPECT_EQ(coded.undrawn, std::vector<UndrawnCode>{});
  }
}

TEST(BoardCodes, CodesThatPrintAValuePrintTheCallersValue) {
  BoardValues values;
  values.board_name = "Owl's Nest";
  values.sysop_name = "Jane Doe";
  values.caller_name = "Sample Caller";
  values.year = 2026;
  values.month = 12;
  // A day of one digit, unlike the month, shows both the order and the zero in front: month 12,
  // day 5 of 2026 is expected as 12/05/26.
  values.day = 5;
  values.time = "18:30";
  struct Case {
    CodeFamily family;
    std::string coded;
    std::string row;
  } cases[] = {
      {CodeFamily::synchronet,
       "\x01"
       "D \x01t @BBS@ @SYSOP@ @USER@",
       "12/05/26 18:30 Owl's Nest Jane Doe Sample Caller"},
      {CodeFamily::pipe, "|DA |TI |BN |SN |UH", "12/05/26 18:30 Owl's Nest Jane Doe Sample Caller"},
      {CodeFamily::wwiv, "|@/ |@t |@Y |@N", "12/05/26 18:30 Owl's Nest Sample Caller"},
      {CodeFamily::pcboard, "@SYSDATE@ @SYSTIME@ @BOARDNAME@ @USER@ @FIRST@ @sysopname@",
       "12-05-26 18:30 Owl's Nest SAMPLE CALLER Sample Jane Doe"},
      {CodeFamily::pcboard, "[@FIRST:8@][@FIRST:8R@][@FIRST:9C@][@BOARDNAME:3@][@REAL:4T@]",
       "[Sample  ][  Sample][ Sample  ][Owl][Samp]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coded);
    CodedScreen coded = draw_coded(c.coded, c.family, values);
    // ASSERT and not EXPECT, since rows[0] on the next line needs the row to exist.
    ASSERT_EQ(coded.art.rows.size(), 1U);
    EXPECT_EQ(text_of(coded.art.rows[0]), c.row);
    // A code that printed its value must not be counted as undrawn as well.
    EXPECT_TRUE(coded.undrawn.empty());
  }
}

TEST(BoardCodes, AValueIsTextNeverASequence) {
  BoardValues values;
  // A name holding a clear, a colour and a line break. Output::value() drops the control bytes and
  // keeps the rest, so the sequences lose their ESC and "[2J[44m" is left as plain letters.
  values.board_name = "Owl\x1b[2J\x1b[44m\r\nNest";
  CodedScreen coded = draw_coded("top\r\n|BN", CodeFamily::pipe, values);
  // Two rows, with "top" still in the first: a clear that took effect would have wiped it, and a
  // line break that did would have put "Nest" on a third row.
  ASSERT_EQ(coded.art.rows.size(), 2U);
  EXPECT_EQ(text_of(coded.art.rows[0]), "top");
  EXPECT_EQ(text_of(coded.art.rows[1]), "Owl[2J[44mNest");
  EXPECT_EQ(coded.art.rows[1][0].attribute, 0x07);
}

TEST(BoardCodes, CodesNotDrawnAreCountedAndShowNothing) {
  struct Case {
    CodeFamily family;
    std::string coded;
    std::string row;
    // In the order the codes first turn up. A repeated code raises its count and adds no entry:
    // Ctrl-A E twice is one "^AE" with 2. A lone Ctrl-A at the end of the screen is listed as
    // "^A".
    std::vector<UndrawnCode> undrawn;
  } cases[] = {
      {CodeFamily::synchronet,
       "a\x01"
       "Eb\x01"
       "E\x01!c\x01\"FILE.TXT",
       "abc",
       {{"^AE", 2}, {"^A!", 1}, {"^A\"", 1}}},
      {CodeFamily::synchronet, "a\x01", "a", {{"^A", 1}}},
      {CodeFamily::pipe, "a|99b|XYc|[Y05d|32", "abcd", {{"|99", 1}, {"|XY", 1}, {"|[Y", 1}, {"|32", 1}}},
      {CodeFamily::wwiv, "a\x03xb\x03", "ab", {{"^Cx", 1}, {"^C", 1}}},
      {CodeFamily::pcboard,
       "a@CITY@b@INCONF@c@CITY@@CITY:4@d",
       "abc    d",
       {{"@CITY@", 2}, {"@INCONF@", 1}, {"@CITY:4@", 1}}},
      {CodeFamily::wildcat, "a@FIRST@b", "ab", {{"@FIRST@", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coded);
    CodedScreen coded = draw_coded(c.coded, c.family, {});
    ASSERT_EQ(coded.art.rows.size(), 1U);
    // The row shows that the codes left no glyphs behind, and that the text on both sides of them
    // closed up where nothing was printed.
    EXPECT_EQ(text_of(coded.art.rows[0]), c.row);
    EXPECT_EQ(coded.undrawn, c.undrawn);
  }
}

// Feeding single bytes cuts every code at each place it can be cut, so the translator has to hold
// the start of a code over several calls and still come out with the same screen.
TEST(BoardCodes, PiecesDrawAsTheWholeDoes) {
  const std::pair<CodeFamily, std::string> screens[] = {
      {CodeFamily::synchronet,
       "\x01h\x01rMerry\x01n \x01"
       "4\x01wXmas\x01L\x01"
       "D @BBS@ \x01\x85!\r\n"},
      {CodeFamily::pipe, "|12Merry |17|15Xmas|[X10|BN |[C02|CR|PAend"},
      {CodeFamily::wwiv,
       "\x03"
       "1Merry \x03"
       "6Xmas|#4|@N|09."},
      {CodeFamily::pcboard, "@X1FMerry @X0E@BOARDNAME@@POS:40@@CLS@@X47end@HANGUP@"},
      {CodeFamily::wildcat, "@1F@Merry @0E@Xmas @UNKNOWN@ a@b"},
  };
  for (const auto& [family, screen] : screens) {
    SCOPED_TRACE(screen);
    CodedScreen whole = draw_coded(screen, family, {});
    // Starts without iCE colours, as draw_coded() does for these screens, which carry no SAUCE
    // record.
    CodedDrawing drawing(family, {});
    // Each view points at a loop variable that is gone by the next turn, so the drawing has to
    // copy whatever it keeps.
    for (char c : screen) drawing.feed(std::string_view(&c, 1));
    std::optional<CodedScreen> pieces = drawing.finish();
    ASSERT_TRUE(pieces);
    EXPECT_EQ(difference(pieces->art, whole.art), "");
    EXPECT_EQ(pieces->undrawn, whole.undrawn);
  }
}

TEST(BoardCodes, TheSauceRecordAfterCtrlZIsReadNotDecoded) {
  // The title is made of text that reads as PCBoard and pipe codes. It has to come back unchanged,
  // since bytes from the Ctrl-Z on are passed along undecoded.
  std::string screen =
      "\x01"
      "5\x01IHot\x01n\r\n\x1a" +
      sauce_bytes("Hot @X0F |07", "Jane", "Owls", true);
  CodedScreen coded = draw_coded(screen, CodeFamily::synchronet, {});
  ASSERT_TRUE(coded.art.sauce);
  EXPECT_EQ(coded.art.sauce->title, "Hot @X0F |07");
  EXPECT_TRUE(coded.art.ice);
  // A second row would mean that the record had been drawn as part of the screen.
  ASSERT_EQ(coded.art.rows.size(), 1U);
  // 0xD7 is 0x80 + 0x50 + 0x07: bit 7 from Ctrl-A I, background 5 from Ctrl-A 5, and the
  // foreground 7 a screen starts with. With iCE colours on, bit 7 stands for a bright background
  // and not for blinking.
  EXPECT_EQ(coded.art.rows[0][0], (Cell{'H', 0xD7}));
}

// The cases hold near misses as well: a Ctrl-A before a space is no mark, |99 and |42 lie above
// 31, and codes after a Ctrl-Z don't count. Three Ctrl-A codes outweigh one pipe code, and one
// heart beside one pipe code makes WWIV 2 against 1.
TEST(BoardCodes, DetectsTheFamilyAScreenHoldsTheMostCodesOf) {
  const std::pair<std::string, CodeFamily> cases[] = {
      {"\x1b[1;31mplain ANSI | 5 @ home \x01 \x03", CodeFamily::ansi},
      {"\x01h\x01rHello\x01n there |07", CodeFamily::synchronet},
      {"|07Hello |15there |23", CodeFamily::pipe},
      {"|07Hello \x03"
       "5there",
       CodeFamily::wwiv},
      {"@X0FHello @X1Ethere", CodeFamily::pcboard},
      {"@0F@Hello @1E@there", CodeFamily::wildcat},
      {"|99|42 not colours", CodeFamily::ansi},
      {"plain\x1a\x01h\x01r@X0F", CodeFamily::ansi},
  };
  for (const auto& [bytes, family] : cases) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(detect_codes(bytes), family);
  }
}

TEST(BoardCodes, FamiliesByName) {
  const std::pair<const char*, std::optional<CodeFamily>> cases[] = {
      {"ansi", CodeFamily::ansi},
      {"Synchronet", CodeFamily::synchronet},
      {"pipe", CodeFamily::pipe},
      {"MYSTIC", CodeFamily::pipe},
      {"wwiv", CodeFamily::wwiv},
      {"pcboard", CodeFamily::pcboard},
      {"wildcat", CodeFamily::wildcat},
      {"renegade", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [name, family] : cases) EXPECT_EQ(code_family_named(name), family) << name;
  // The way back from family to name to family. A family left out of the name table would be
  // called "ansi", the fallback, and so fail here.
  for (CodeFamily family : {CodeFamily::ansi, CodeFamily::synchronet, CodeFamily::pipe, CodeFamily::wwiv,
                            CodeFamily::pcboard, CodeFamily::wildcat})
    EXPECT_EQ(code_family_named(code_family_name(family)), family);
}

}  // namespace
}  // namespace daygem
