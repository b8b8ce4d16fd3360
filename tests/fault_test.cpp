// The real program against faults of the real file system: read-only and
// full disks, directories where files belong, missing directories, wild
// cards, and a screen that vanishes during the run. Whatever goes wrong,
// the run ends with status 0, leaves the screens alone, and leaves a
// display file that is either completely installed and stamped or shows
// that the recovery was tried.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fault_board.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

class FaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultTest, EndsAsTheErrorTablesSay) {
  const FaultCase& c = GetParam();
  if (!have_faketime()) GTEST_SKIP() << "libfaketime is not installed";
  if (c.needs == Needs::mounts && !can_mount())
    GTEST_SKIP() << "mounting a small file system needs root and a mount namespace of its own";

  FaultBoard fault;
  c.arrange(fault);
  if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
  std::string display = fault.config().display_path();
  std::replace(display.begin(), display.end(), '\\', '/');
  const bool on_board = !display.starts_with("/");  // not a device such as /dev/full
  const std::string display_file = on_board ? fault.at(display) : display;
  auto before = fault.board.snapshot();
  // Only a regular file is read here: a FIFO would wait for a writer.
  const bool display_was_file = on_board && fs::is_regular_file(display_file);
  std::optional<std::string> display_before = display_was_file ? fault.board.read(display) : std::nullopt;
  const bool display_was_directory = fs::is_directory(display_file);
  const bool display_was_fifo = fs::is_fifo(display_file);

  std::vector<std::string> environment;
  if (c.vanish.size() > 0) environment.push_back("COMSPEC=" + fault.at("vanish.sh"));
  ProgramRun run = fault.board.run(c.date, environment, c.arguments);

  EXPECT_EQ(run.exit_status, 0) << run.output << run.errors;
  EXPECT_EQ(run.output.find(recovery_notice) != std::string::npos, c.recovers) << run.output;
  if (c.fatal.empty()) {
    EXPECT_EQ(run.output.find(fatal_location), std::string::npos) << run.output;
  } else {
    // The report is the last line: the message, where, and the address "1A2B:3C4D".
    std::size_t report = run.output.rfind("\r\n" + c.fatal + fatal_location);
    ASSERT_NE(report, std::string::npos) << run.output;
    EXPECT_EQ(run.output.size(), report + 2 + c.fatal.size() + fatal_location.size() + 11) << run.output;
  }

  auto after = fault.board.snapshot();
  for (const auto& name : c.vanish) before.erase(name);
  for (const auto& [name, bytes] : c.siblings) {
    EXPECT_EQ(after[name], bytes) << name;
    before.erase(name);
    after.erase(name);
  }
  before.erase(display);
  after.erase(display);
  EXPECT_EQ(after, before) << "the screens and the configuration are as they were";
  if (!c.shown.empty()) {
    EXPECT_TRUE(run.output.ends_with(c.shown)) << run.output;
  }
  if (c.installed) {
    EXPECT_EQ(fault.board.read(display), *c.installed);
  } else if (display_was_fifo) {
    EXPECT_TRUE(fs::is_fifo(display_file));
  } else if (display_was_directory) {
    EXPECT_TRUE(fs::is_directory(display_file));
    EXPECT_TRUE(fs::is_empty(display_file));
  } else if (display_was_file) {
    EXPECT_EQ(fault.board.read(display), display_before) << "the display file is as it was";
  }
}

INSTANTIATE_TEST_SUITE_P(RealFileSystem, FaultTest, ::testing::ValuesIn(fault_cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
}  // namespace daygem::testing
