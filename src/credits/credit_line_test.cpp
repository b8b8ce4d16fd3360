#include "credits/credit_line.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

const std::string credit(credit_text);

TEST(CreditLine, OnlyLineOneChanges) {
  struct Case {
    const char* name;
    std::string screen;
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
      {"NUL, Ctrl-Z and bytes after it survive after line 1",
       std::string("123456789\r\nA\0B\r\n\x1aSAUCE00", 22),
       "123456789" + credit + std::string("\r\nA\0B\r\n\x1aSAUCE00", 13)},
      {"NUL in line 1 dropped", std::string("AB\0CDEFGHIJ\r\n", 13), "ABCDEFGHI" + credit + "\r\n"},
      {"Ctrl-Z ends line 1", "ABCDE\x1agarbage", "ABCDE" + credit + "\r\n\x1agarbage"},
      {"bytes above 0x7F", "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb\r\n\xba\r\n",
       "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd" + credit + "\r\n\xba\r\n"},
  };
  for (const Case& c : cases) {
    std::string once = stamp_first_line(c.screen);
    EXPECT_EQ(once, c.stamped) << c.name;
    EXPECT_EQ(stamp_first_line(once), once) << c.name << ": stamping twice";
  }
}

}  // namespace
}  // namespace daygem
