/*
 * Checks the exact bytes of both failure reports against an in-memory console, and that the fatal
 * one waits for a key only when the console is interactive.
 */
#include "run/reports.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_platform.h"
#include "support/raised_error.h"

namespace daygem {
namespace {

// Raises and catches a real error, so the RunError carries a genuine raise site for the report to
// print.
RunError missing_file() {
  return *error_raised_by([] { raise_error(error::file_not_found); });
}

TEST(Reports, ConfigFailureLine) {
  MemoryConsole screen({80, 25}, false);
  Console console(screen);
  report_config_failure(console, 53);
  EXPECT_EQ(screen.stdout_bytes, "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 \r\n");
}

TEST(Reports, FatalReportRedirectedWaitsForNoKey) {
  MemoryConsole screen({80, 25}, false);
  Console console(screen);
  RunError raised = missing_file();
  report_fatal(console, raised);
  EXPECT_EQ(screen.stdout_bytes, "\r\nFile not found in line No line number in module DAYGEMMN at address " +
                                     error_address(raised.where()) + "\r\n");
  EXPECT_EQ(screen.keys_read, 0);
}

// Output to a screen is not enough: with redirected input no key is read. Where one is, typeahead
// is discarded once, so an earlier keystroke cannot dismiss the prompt.
TEST(Reports, FatalReportOnTheConsoleWaitsForOneFreshKey) {
  struct Case {
    bool input_is_console;
    int keys;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    MemoryConsole screen;
    screen.input_is_console = c.input_is_console;
    Console console(screen);
    report_fatal(console, missing_file());
    EXPECT_EQ(screen.keys_read, c.keys);
    EXPECT_EQ(screen.typeahead_discards, c.keys);
    // The first CR LF ends the report and the second opens the prompt.
    std::string tail = c.keys ? "\r\n\r\nHit any key to return to system\r\n" : "\r\n";
    EXPECT_TRUE(screen.stdout_bytes.ends_with(tail)) << screen.stdout_bytes;
  }
}

}  // namespace
}  // namespace daygem
