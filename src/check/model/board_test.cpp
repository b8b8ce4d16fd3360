#include "check/model/board.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/errors.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;

// The configuration is read first, since read_board takes the finished reading. codes_of goes back
// to the files later, so `memory` has to outlive a board that is still asked for codes.
Board board_of(MemoryPlatform& memory) {
  return read_board(memory.files, memory.commands, read_config_for_check(memory.files), BoardReach::all);
}

TEST(Board, EachNameIsLookedAtOnce) {
  auto operations_for = [](std::size_t entries) {
    MemoryPlatform memory;
    make_board(memory.files);
    // DAYGEM.BBS once more, as a holiday's screen in another letter case too.
    memory.files.files["DAYGEM.HOL"] = "ANNI 06-01 SPRING1.BBS daygem.bbs\r\n";
    memory.files.files["DAYGEM.CFG"] = board_config(std::to_string(entries),
                                                    std::vector<std::string>(entries, "SPRING1.BBS"));
    ConfigReading reading = read_config_for_check(memory.files);
    // Counted from after the configuration is read, so the length of the list's own text stays out
    // of the comparison.
    int before = memory.files.operations;
    Board board = read_board(memory.files, memory.commands, std::move(reading), BoardReach::all);
    EXPECT_EQ(board.entries.size(), entries);
    // Addresses are compared, not names: a name used many times has to lead to one shared record,
    // whatever its letter case.
    EXPECT_EQ(&board.screen("SPRING1.BBS"), board.entries.back());
    EXPECT_EQ(&board.screen("daygem.bbs"), board.fallback);
    return memory.files.operations - before;
  };
  // 500 entries of one name must cost what a single entry costs; a lookup for each entry would
  // show up here as a difference.
  EXPECT_EQ(operations_for(500), operations_for(1));
}

// A screen's codes are told by its bytes, read once; --codes reads nothing.
TEST(Board, TellsAScreensCodesByItsBytesOnce) {
  MemoryPlatform memory;
  make_board(memory.files);
  // The escape \x01 ends where it does because n, h and r are no hex digits; a code letter from a
  // to f right after it would be taken into the number.
  memory.files.files["HOLIDAY\\XMAS.BBS"] = "\x01n\r\n\x01h\x01rMerry\x01n\r\n";
  memory.files.files["HOLIDAY\\NEWY.BBS"] = "|07\r\n|11Happy |14new year\r\n";
  memory.files.files.erase("HOLIDAY\\EAST.BBS");
  Board board = board_of(memory);
  // The first codes_of below must raise this count, which shows that the bytes are read on demand
  // and not by read_board.
  int before = memory.files.operations;
  EXPECT_EQ(board.codes_of(board.screen("XMAS.BBS")), (ScreenCodes{CodeFamily::synchronet, false}));
  int read_once = memory.files.operations;
  EXPECT_GT(read_once, before);
  EXPECT_EQ(board.codes_of(board.screen("XMAS.BBS")).family, CodeFamily::synchronet);
  EXPECT_EQ(memory.files.operations, read_once) << "read once";
  EXPECT_EQ(board.codes_of(board.screen("NEWY.BBS")).family, CodeFamily::pipe);
  EXPECT_EQ(board.codes_of(*board.fallback), ScreenCodes{}) << "ANSI alone";
  EXPECT_EQ(board.codes_of(board.screen("EAST.BBS")), ScreenCodes{}) << "missing";

  // NEWY.BBS was told as pipe above, so this also shows that a named family wins over an answer
  // already found. The true in the result marks the family as named.
  board.codes_named = CodeFamily::wildcat;
  int named = memory.files.operations;
  EXPECT_EQ(board.codes_of(board.screen("NEWY.BBS")), (ScreenCodes{CodeFamily::wildcat, true}));
  EXPECT_EQ(memory.files.operations, named);
}

// What codes print: DAYGEM.CFG's names, and the day asked for.
TEST(Board, ValuesAreTheBoardsNamesOnTheDay) {
  MemoryPlatform memory;
  make_board(memory.files);
  BoardValues values = board_of(memory).values_on(std::chrono::year{1993} / 12 / 25);
  EXPECT_EQ(values.board_name, "THE NIGHT OWL");
  EXPECT_EQ(values.sysop_name, "SYSOP JANE");
  EXPECT_EQ(std::tie(values.year, values.month, values.day), std::make_tuple(1993, 12, 25));
}

// Entries come first, one visit for each place in the list even when a name repeats, then the
// holidays, and the fallback last. The ordinary screen is visited just before the fallback when
// the count is 0; with a list, the last holiday stands there instead.
TEST(Board, VisitsEachScreenInEachRole) {
  struct Case {
    const char* name;
    std::string config;
    std::vector<std::string> first_and_last;  // "role name" of the first three screens visited and the last two
  } cases[] = {
      {"a list",
       board_config("2", {"SPRING1.BBS", "SPRING1.BBS"}),
       {"entry 1 SPRING1.BBS", "entry 2 SPRING1.BBS", "holiday 01-01 NEWY.BBS", "holiday 12-31 NYEV.BBS",
        "fallback daygem.bbs"}},
      {"a count of 0",
       board_config("0", {}),
       {"holiday 01-01 NEWY.BBS", "holiday 01-20 KING.BBS", "holiday 02-12 LINC.BBS", "ordinary DAYGEM.BBS",
        "fallback daygem.bbs"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform memory;
    make_board(memory.files);
    memory.files.files["DAYGEM.CFG"] = c.config;
    Board board = board_of(memory);
    std::vector<std::string> seen;
    board.visit([&](const RoleScreen& role) {
      // Indexed by the value of ScreenRole, so the order here has to follow the order of the enum.
      const char* roles[] = {"entry ", "holiday ", "ordinary ", "fallback "};
      std::string which = role.role == ScreenRole::entry     ? std::to_string(role.entry) + " "
                          : role.role == ScreenRole::holiday ? std::string(role.when) + " "
                                                             : "";
      seen.push_back(roles[static_cast<int>(role.role)] + which + role.screen.name);
    });
    // Stops the case here when too few screens were seen, as the indexes below need them.
    ASSERT_GE(seen.size(), 5u);
    std::vector<std::string> ends{seen[0], seen[1], seen[2], seen[seen.size() - 2], seen.back()};
    EXPECT_EQ(ends, c.first_and_last);
  }
}

// The stamp keeps the first 9 characters, as in "XMAS 1992", and replaces the rest: a line of
// 32767 loses 32758. One character more raises illegal_function_call, with or without a line end.
TEST(Board, ReadsLineOneOfAScreenAndNoMore) {
  const std::string rest(1'000'000, '#');
  struct Case {
    const char* name;
    std::string bytes;
    int stamp_error;
    std::string replaced;
  } cases[] = {
      {"a short line 1", "XMAS\r\n" + rest, 0, ""},
      {"a line 1 the stamp cuts", "XMAS 1992 Welcome\r\n" + rest, 0, " Welcome"},
      {"the longest line 1 the run reads", std::string(32767, 'A') + "\r\n" + rest, 0, std::string(32758, 'A')},
      {"a line 1 past it", std::string(32768, 'A') + "\r\n", error::illegal_function_call, ""},
      {"a line 1 past it without a line end", std::string(40000, 'A'), error::illegal_function_call, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlatform memory;
    make_board(memory.files);
    memory.files.files["HOLIDAY\\XMAS.BBS"] = c.bytes;
    int before = memory.files.reads;
    ScreenCheck screen = check_screen(memory.files, read_config_for_check(memory.files).config, "XMAS.BBS", {});
    // The bound is 64 + 4 = 68 reads, while a million bytes at 512 apiece would take 1,954. The
    // configuration is read inside the measured call too, so its reads count against the same
    // bound.
    EXPECT_LE(memory.files.reads - before, 32768 / 512 + 4) << "line 1 and a few buffers more";
    EXPECT_EQ(screen.stamp_error, c.stamp_error);
    EXPECT_EQ(screen.there(), c.stamp_error == 0);
    EXPECT_EQ(screen.first_line_replaced, c.replaced);
  }
}

// What counts is the depth on the way, not where the name ends: ART/../../XMAS.BBS goes to 1, 0,
// then -1 and climbs, and so does a name that comes back in afterwards. Either slash separates.
TEST(Board, NamesThatClimbOutOfTheScreenDirectory) {
  struct Case {
    const char* screen_dir;
    const char* name;
    bool climbs;
  } cases[] = {
      {"HOLIDAY\\", "XMAS.BBS", false},
      {"HOLIDAY\\", "ART\\XMAS.BBS", false},
      {"HOLIDAY\\", "ART\\..\\XMAS.BBS", false},
      {"HOLIDAY\\", ".\\XMAS.BBS", false},
      {"HOLIDAY\\", "..\\XMAS.BBS", true},
      {"HOLIDAY\\", "ART/../../XMAS.BBS", true},
      {"HOLIDAY\\", "..\\HOLIDAY\\XMAS.BBS", true},  // back in, but by way of the directory above
      {"HOLIDAY\\", "\\ETC\\PASSWD", false},         // HOLIDAY\\ETC\\PASSWD: the separators run together
      {"", "\\ETC\\PASSWD", true},                   // from the root
      {"", "C:\\ETC\\PASSWD", true},
      {"", "XMAS.BBS", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen_dir) + c.name);
    MemoryPlatform memory;
    make_board(memory.files);
    testing::BoardConfig config = check_test::check_board_config("1", {c.name});
    // Set before text() is called, so the directory under test is the one written to DAYGEM.CFG.
    // The name is the list's only entry, hence entries.front() below.
    config.screen_dir = c.screen_dir;
    memory.files.files["DAYGEM.CFG"] = config.text();
    Board board = board_of(memory);
    EXPECT_EQ(board.entries.front()->climbs_out, c.climbs);
  }
}

}  // namespace
}  // namespace daygem
