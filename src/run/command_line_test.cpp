/*
 * Checks the command line against boards held in memory, from the parsed values alone up to whole
 * runs judged by status, both output streams and the files left behind. Most boards come from
 * node_two, whose configuration is not under the default name, so a run reaches it only when
 * --config NODE2.CFG has been understood. The tables pair argument lists with what they must give;
 * two further tests pin down when the configuration is read and what a run without arguments does.
 */
#include "run/command_line.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/memory/memory_platform.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

/// A second node's board, its configuration in NODE2.CFG, all in this directory.
testing::BoardFiles node_two() {
  testing::BoardFiles board;
  board.config_name = "NODE2.CFG";
  board.config.board = "NODE2";
  board.config.sysop = "JANE";
  board.config.display_file = "W.BBS";
  // With both directories empty, the tests find the display file under its bare name, W.BBS.
  board.config.screen_dir = board.config.display_dir = "";
  board.config.count = "0";
  return board;
}

// Has to match the first of the usage lines, its CR LF included.
const char* const usage_start =
    "usage: daygem [--config FILE] [--wait SECONDS] [--also EXT]... | --help | --version\r\n";

TEST(CommandLine, EachArgumentDoesItsOneThingAndNoOtherTouchesTheBoard) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out_start;  // what standard output begins with
    std::string err_start;  // what standard error begins with
    // True when the default screen must have replaced the old display file; false when no file may
    // have changed at all.
    bool runs;
  } cases[] = {
      {{"--help"}, 0, usage_start, "", false},
      {{"-h"}, 0, usage_start, "", false},
      {{"/?"}, 0, usage_start, "", false},
      {{"--version"}, 0, "daygem 1.2\r\n", "", false},
      {{"--config", "NODE2.CFG"}, 0, "Welcome JANE from NODE2.", "", true},
      {{"--config"}, 2, "", "daygem: --config needs the name of a file\r\nusage: daygem", false},
      {{"--config", ""}, 2, "", "daygem: --config needs the name of a file\r\n", false},
      {{"--config", "NODE2.CFG", "x"}, 2, "", "daygem: unexpected argument after --config NODE2.CFG: x\r\n", false},
      {{"--config", "NODE2.CFG", "--wait", "0"}, 0, "Welcome JANE from NODE2.", "", true},
      {{"--wait", "30", "--config", "NODE2.CFG"}, 0, "Welcome JANE from NODE2.", "", true},
      {{"--wait"}, 2, "", "daygem: --wait needs a number of seconds from 0 to 86400\r\nusage: daygem", false},
      {{"--wait", "-1", "--config", "NODE2.CFG"}, 2, "", "daygem: --wait needs a number of seconds", false},
      {{"--config", "NODE2.CFG", "--wait", "1", "--wait", "2"},
       2,
       "",
       "daygem: unexpected argument after --wait 1: --wait\r\n",
       false},
      {{"--help", "now"}, 2, "", "daygem: unexpected argument after --help: now\r\n", false},
      {{"DAYGEM.CFG"}, 2, "", "daygem: unknown argument DAYGEM.CFG\r\nusage: daygem", false},
      {{"-v"}, 2, "", "daygem: unknown argument -v\r\n", false},
      {{""}, 2, "", "daygem: unknown argument \r\n", false},
      {{"--config", "NODE2.CFG", "--also", "asc", "--also", "RIP"}, 0, "Welcome JANE from NODE2.", "", true},
      {{"--also"}, 2, "", "daygem: --also needs an extension of 1 to 3 letters or digits\r\nusage: daygem", false},
      {{"--also", "ANSI"}, 2, "", "daygem: --also needs an extension of 1 to 3 letters or digits\r\n", false},
      {{"--also", "*"}, 2, "", "daygem: --also needs an extension of 1 to 3 letters or digits\r\n", false},
      {{"--also", "asc", "--also", "ASC"}, 2, "", "daygem: --also ASC is given twice\r\n", false},
      {{"--config", "NODE2.CFG", "--also", "bbs"},
       2,
       "",
       "daygem: --also BBS is the display file's own extension\r\nusage: daygem",
       false},
  };
  for (const Case& c : cases) {
    // Only the first argument labels a failure, so the cases that begin with --config share a
    // label.
    std::string name = c.args.empty() ? "" : c.args[0];
    MemoryPlatform memory;
    memory.console = MemoryConsole({80, 25}, false);
    put_board(memory.files, node_two().screen("DAYGEM.BBS", "DEFAULT12\r\n").display("old\r\n"));
    // A copy, not a reference: the run changes the map it is compared with.
    auto before = memory.files.files;
    EXPECT_EQ(run_command_line(memory.platform, c.args), c.status) << name;
    EXPECT_TRUE(memory.console.stdout_bytes.starts_with(c.out_start)) << name << ": " << memory.console.stdout_bytes;
    EXPECT_TRUE(memory.console.stderr_bytes.starts_with(c.err_start)) << name << ": " << memory.console.stderr_bytes;
    // Any text starts with an empty string, so the check above proves nothing for a case that
    // expects no error; this one holds standard error to silence.
    if (c.err_start.empty()) {
      EXPECT_EQ(memory.console.stderr_bytes, "") << name;
    }
    EXPECT_EQ(memory.files.files["W.BBS"].starts_with("DEFAULT12"), c.runs) << name;
    // Comparing the whole map also catches a file that a refused run created or removed, not just
    // a changed W.BBS.
    if (!c.runs) {
      EXPECT_EQ(memory.files.files, before) << name;
    }
  }
}

// The display file's own extension is judged from the configuration the run
// reads once, under its turn on the board: while another run holds the
// board, it is not read at all.
TEST(CommandLine, OwnExtensionIsJudgedFromTheRunsOneReadingUnderItsTurn) {
  // Free, the run takes its turn, reads the configuration and refuses BBS with status 2. Held, a
  // wait of 0 gives up at once, so the extension is never judged and the status is 0.
  for (bool held : {false, true}) {
    MemoryPlatform memory;
    memory.console = MemoryConsole({80, 25}, false);
    put_board(memory.files, node_two().screen("DAYGEM.BBS", "DEFAULT12\r\n").display("old\r\n"));
    if (held) memory.files.held_elsewhere.push_back("NODE2.CFG");
    EXPECT_EQ(run_command_line(memory.platform, {"--config", "NODE2.CFG", "--wait", "0", "--also", "bbs"}),
              held ? 0 : 2);
    // The file system's log keeps kinds and names side by side, one entry for each operation.
    // Walking it in order, `turns` must be exactly 1 when NODE2.CFG is opened: after the turn on
    // the configuration and before any turn on the display file or its directory.
    int reads = 0, turns = 0;
    for (std::size_t at = 0; at < memory.files.operation_kinds.size(); ++at) {
      const MemoryFileSystem::Op op = memory.files.operation_kinds[at];
      if (op == MemoryFileSystem::Op::take_turn) ++turns;
      if (op == MemoryFileSystem::Op::open_read && memory.files.operation_names[at] == "NODE2.CFG") {
        EXPECT_EQ(turns, 1) << "the configuration is read under the run's turn";
        ++reads;
      }
    }
    EXPECT_EQ(reads, held ? 0 : 1) << held;
    // The usage has to follow the reason directly, as it does for a refusal made while parsing,
    // though this one is made by the run itself.
    EXPECT_EQ(memory.console.stderr_bytes.starts_with("daygem: --also BBS is the display file's own extension\r\n" +
                                                      std::string(usage_start)),
              !held)
        << memory.console.stderr_bytes;
    // The old screen stays in both cases, for different reasons: the arguments were refused, or
    // another run has the board.
    EXPECT_EQ(memory.files.files["W.BBS"], "old\r\n");
  }
}

// Only the parser is called here, so no board is needed and no wait takes place.
TEST(CommandLine, WaitTakesWholeSecondsUpToADay) {
  struct Case {
    std::vector<std::string> args;
    std::optional<int> seconds;  // empty: a usage error
  } cases[] = {
      {{}, 600},
      {{"--config", "NODE2.CFG"}, 600},
      {{"--wait", "0"}, 0},
      {{"--wait", "1"}, 1},
      {{"--wait", "86400"}, 86400},
      {{"--wait", "007"}, 7},
      {{"--wait", "86401"}, std::nullopt},
      {{"--wait", "9999999999"}, std::nullopt},
      {{"--wait", ""}, std::nullopt},
      {{"--wait", "1.5"}, std::nullopt},
      {{"--wait", "+5"}, std::nullopt},
      {{"--wait", "1e3"}, std::nullopt},
  };
  for (const Case& c : cases) {
    RunArguments parsed = parse_run_arguments(c.args);
    const std::string label = c.args.empty() ? "(none)" : c.args.back();
    if (!c.seconds) {
      EXPECT_EQ(parsed.action, RunArguments::Action::usage_error) << label;
      // A refusal leaves wait_seconds without meaning, so it isn't compared.
      continue;
    }
    EXPECT_EQ(parsed.action, RunArguments::Action::run) << label;
    EXPECT_EQ(parsed.wait_seconds, *c.seconds) << label;
  }
}

TEST(CommandLine, NoArgumentIsTheRunOnDaygemCfg) {
  MemoryPlatform memory;
  memory.console = MemoryConsole({80, 25}, false);
  // This board has NODE2.CFG but no DAYGEM.CFG, so the failure to read a configuration shows which
  // name the run used by default.
  put_board(memory.files, node_two());
  // The status is 0 all the same: run_daygem reports a configuration it can't read on the console
  // and keeps 2 for refused arguments.
  EXPECT_EQ(run_command_line(memory.platform, {}), 0);
  EXPECT_EQ(memory.console.stdout_bytes, "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 \r\n");
}

}  // namespace
}  // namespace daygem
