#include "credits/credit_line.h"

#include <gtest/gtest.h>

#include "support/raised_error.h"

namespace daygem {
namespace {

// A std::string copy, since a string_view can't be joined to the literals in the tables with +.
const std::string credit(credit_text);

TEST(CreditLine, OnlyLineOneChanges) {
  struct Case {
    const char* name;
    std::string screen;
    // Strings holding a NUL are built with a length, or they would end at it. The counts 22 and 13
    // both stop right after SAUCE, so input and expectation end on the same byte.
    std::string stamped;
  } cases[] = {
      {"header and older credit", "HEADER123 old credit\r\nline 2\r\nline 3\r\n",
       "HEADER123" + credit + "\r\nline 2\r\nline 3\r\n"},
      {"short first line kept whole", "Hello\r\nB\r\n", "Hello" + credit + "\r\nB\r\n"},
      {"empty first line", "\r\nB\r\n", credit + "\r\nB\r\n"},
      {"one line without CR", "ABCDEFGHIJKL", "ABCDEFGHI" + credit + "\r\n"},
      {"LF line ends keep every later line", "\x1b[0;1;37mold\nline 2\nline 3\n",
       "\x1b[0;1;37m" + credit + "\nline 2\nline 3\n"},
      {"lone CR line ends stay", "123456789xyz\rB\rC", "123456789" + credit + "\rB\rC"},
      {"last line without CR LF stays so", "123456789\r\nlast", "123456789" + credit + "\r\nlast"},
      {"NUL, Ctrl-Z and bytes after it survive after line 1", std::string("123456789\r\nA\0B\r\n\x1aSAUCE00", 22),
       "123456789" + credit + std::string("\r\nA\0B\r\n\x1aSAUCE00", 13)},
      {"NUL in line 1 dropped", std::string("AB\0CDEFGHIJ\r\n", 13), "ABCDEFGHI" + credit + "\r\n"},
      {"Ctrl-Z ends line 1", "ABCDE\x1agarbage", "ABCDE" + credit + "\r\n\x1agarbage"},
      {"bytes above 0x7F", "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb\r\n\xba\r\n",
       "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd" + credit + "\r\n\xba\r\n"},
  };
  for (const Case& c : cases) {
    std::string once = stamped_screen(c.screen);
    EXPECT_EQ(once, c.stamped) << c.name;
    EXPECT_EQ(stamped_screen(once), once) << c.name << ": stamping twice";
  }
}

/// A screen as ANSI editors save it: a line holding only the colour reset,
/// rows of code page 437 blocks, then Ctrl-Z and a SAUCE record.
std::string ansi_art() {
  // SAUCE00 and the title take 7 + 12 = 19 bytes; blanks fill the record to 128.
  std::string sauce = "SAUCE00" + std::string("Holiday tree") + std::string(128 - 19, ' ');
  return "\x1b[0;40;37m\r\n\x1b[1;32m\xdb\xdb\xb2\xb1\xb0 \xdc\xdf\r\n\x1b[0m\r\n\x1a" + sauce;
}

// Keeping nine bytes of ESC[0;40;37m would leave ESC[0;40;3, and the
// credit's D would finish it as a cursor move, eating the D and the colours.
TEST(CreditLine, KeepsAnEscapeSequenceThatTheCutWouldSplit) {
  const std::string art = ansi_art();
  struct Case {
    const char* name;
    std::string screen;
    // The colour line of the art is ten bytes long, so a cut at nine would lose its final m.
    std::string stamped;
  } cases[] = {
      {"lone colour line of real art", art, "\x1b[0;40;37m" + credit + art.substr(art.find('\r'))},
      {"sequence around the ninth byte", "ABCDEFG\x1b[1;33mXYZ\r\n", "ABCDEFG\x1b[1;33m" + credit + "\r\n"},
      {"ESC as the ninth byte", "ABCDEFGH\x1b[0mX\r\n", "ABCDEFGH\x1b[0m" + credit + "\r\n"},
      {"sequence ended before the cut", "\x1b[0mABCDEFGH\r\n", "\x1b[0mABCDE" + credit + "\r\n"},
      // ESC [ and the credit's D would move the cursor back.
      {"sequence never ended in line 1", "ABCDEFG\x1b[12345\r\n", "ABCDEFG" + credit + "\r\n"},
      {"ESC without [", "ABCDEFGH\x1bXYZ\r\n", "ABCDEFGH\x1bX" + credit + "\r\n"},
      {"short reset line", "\x1b[0m\r\nX\r\n", "\x1b[0m" + credit + "\r\nX\r\n"},
  };
  for (const Case& c : cases) {
    std::string once = stamped_screen(c.screen);
    EXPECT_EQ(once, c.stamped) << c.name;
    EXPECT_EQ(stamped_screen(once), once) << c.name << ": stamping twice";
  }
}

// Synchronet's ^AN^AL^AH^AC^AY cut after nine bytes left ^A before the
// credit's D: "print the date" in place of the yellow.
TEST(CreditLine, KeepsEveryBoardsCodesWhole) {
  struct Case {
    const char* name;
    std::string line;  // line 1
    // Literals are split where a C or 4 follows \x01 or \x03, because a hex escape takes in the
    // hex digits after it. ABCDEF ESC ( ESC shrinks twice: its last ESC would pair with the
    // credit's D, so 9 becomes 8, then ESC ( would, so 8 becomes 6.
    std::string kept;  // what the stamp keeps of it
  } cases[] = {
      {"ANSI colours", "\x1b[2J\x1b[1;32mWelcome", "\x1b[2J\x1b[1;32m"},
      {"ANSI character set", "ABCDEFGH\x1b(Bxyz", "ABCDEFGH\x1b(B"},
      {"lone ESC at the end", "ABCDEFGH\x1b", "ABCDEFGH"},
      {"ESC ( the credit would end once ESC goes", "ABCDEF\x1b(\x1b", "ABCDEF"},
      {"Ctrl-A pairs",
       "\x01N\x01L\x01H\x01"
       "C\x01Y*",
       "\x01N\x01L\x01H\x01"
       "C\x01Y"},
      {"Ctrl-A Ctrl-A is one pair", "ABCDEFG\x01\x01\x01Hx", "ABCDEFG\x01\x01"},
      {"lone Ctrl-A ends line 1", "ABCDEFGH\x01", "ABCDEFGH"},
      {"short line with a lone Ctrl-A", "\x01H\x01", "\x01H"},
      {"pipe codes", "A|15|01|14Welcome", "A|15|01|14"},
      {"pipe without two digits", "ABCDEFG|2x", "ABCDEFG|2"},
      {"heart code",
       "12345678\x03"
       "4Hi",
       "12345678\x03"
       "4"},
      {"lone heart code", "Hi\x03", "Hi"},
      {"@X codes", "AB@X0F@X1EHello", "AB@X0F@X1E"},
      {"@X the credit would end", "ABCDEF@X0", "ABCDEF"},
      {"@X before letters", "ABCDEFG@Xylophone", "ABCDEFG"},
      {"@ macro", "ABCDE@USER:20@ welcome", "ABCDE@USER:20@"},
      {"@ without its closing @", "ABCDEFG@USER, welcome", "ABCDEFG@U"},
      {"mixture", "\x1b[0m\x01H@X1FHello|07", "\x1b[0m\x01H@X1F"},
      {"mixture ending on a lone Ctrl-A", "\x1b[0m|14\x01", "\x1b[0m|14"},
  };
  for (const Case& c : cases) {
    const std::string screen = c.line + "\r\nB\r\n";
    std::string once = stamped_screen(screen);
    EXPECT_EQ(once, c.kept + credit + "\r\nB\r\n") << c.name;
    EXPECT_EQ(stamp_keeps(c.line), c.kept.size()) << c.name;
    EXPECT_EQ(stamped_screen(once), once) << c.name << ": stamping twice";
  }
}

// The first two have no text before the end or the Ctrl-Z, hence 62. The third is one line of
// 40000 bytes, over the limit of 32767, hence 5.
TEST(CreditLine, ScreenWithoutLineOneIsRefusedAsTheStampRefusesIt) {
  EXPECT_EQ(raised_by([] { stamped_screen(""); }), 62);
  EXPECT_EQ(raised_by([] { stamped_screen("\x1aSAUCE00"); }), 62);
  EXPECT_EQ(raised_by([] { stamped_screen(std::string(40000, 'A')); }), 5);
}

}  // namespace
}  // namespace daygem
