#include "platform/terminal_manners.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

TEST(TerminalManners, FromNoColorAndTerm) {
  struct Case {
    const char* no_color;
    const char* term;
    bool colour;
    bool escapes;
  } cases[] = {
      {nullptr, nullptr, true, true}, {nullptr, "xterm-256color", true, true},
      {"", "xterm", true, true},      {"1", "xterm", false, true},
      {"0", nullptr, false, true},    {nullptr, "dumb", false, false},
      {"yes", "dumb", false, false},  {nullptr, "dumber", true, true},
  };
  for (const Case& c : cases) {
    TerminalManners manners = terminal_manners(c.no_color, c.term);
    EXPECT_EQ(manners.colour, c.colour) << (c.no_color ? c.no_color : "-") << " " << (c.term ? c.term : "-");
    EXPECT_EQ(manners.escapes, c.escapes) << (c.no_color ? c.no_color : "-") << " " << (c.term ? c.term : "-");
  }
}

TEST(TerminalManners, TrueColourWhereColortermSaysSo) {
  struct Case {
    const char* no_color;
    const char* term;
    const char* colorterm;
    bool true_colour;
  } cases[] = {
      {nullptr, "xterm", "truecolor", true}, {nullptr, "xterm", "24bit", true}, {nullptr, "xterm", nullptr, false},
      {nullptr, "xterm", "", false},         {nullptr, "xterm", "yes", false},  {nullptr, "xterm", "TRUECOLOR", false},
      {"1", "xterm", "truecolor", false},    {nullptr, "dumb", "24bit", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(terminal_manners(c.no_color, c.term, c.colorterm).true_colour, c.true_colour)
        << (c.no_color ? c.no_color : "-") << " " << c.term << " " << (c.colorterm ? c.colorterm : "-");
}

}  // namespace
}  // namespace daygem
