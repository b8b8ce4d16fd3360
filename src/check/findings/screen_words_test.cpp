#include "check/findings/screen_words.h"

#include <gtest/gtest.h>

#include "check/model/plan.h"
#include "screens/screen_paths.h"

namespace daygem {
namespace {

TEST(CheckPlan, WhatBecomesOfAScreen) {
  ScreenCheck there{"XMAS.BBS", "XMAS.BBS", 0, false, 40};
  ScreenCheck missing{"XMAS.BBS", "XMAS.BBS", 53, false, 40};
  ScreenCheck too_long{"XMAS.BBS", "XMAS.BBS", 0, false, 125};
  ScreenCheck unreadable{"XMAS.BBS", "XMAS.BBS", 75, false, 40};
  ScreenCheck default_missing{"DAYGEM.BBS", "DAYGEM.BBS", 53, false, 40};
  struct Case {
    const ScreenCheck& screen;
    const ScreenCheck& fallback;
    Outcome outcome;
    Severity severity;
    bool names_fallback;  // the words tell what is wrong with DAYGEM.BBS too
  } cases[] = {
      {there, missing, Outcome::installed, Severity::ok, false},
      {missing, there, Outcome::stand_in, Severity::warning, false},
      {too_long, there, Outcome::stand_in, Severity::warning, false},
      {unreadable, missing, Outcome::fatal, Severity::problem, true},
      {missing, too_long, Outcome::fatal, Severity::problem, true},
      // The recovery takes the same file again.
      {default_missing, missing, Outcome::fatal, Severity::problem, false},
  };
  for (const Case& c : cases) {
    std::string words = printable(outcome(c.screen, c.fallback));
    SCOPED_TRACE(words);
    EXPECT_EQ(outcome_of(c.screen, c.fallback), c.outcome);
    EXPECT_EQ(outcome_severity(c.screen, c.fallback), c.severity);
    EXPECT_TRUE(words.starts_with(c.outcome == Outcome::installed ? "there" : screen_fault(c.screen)));
    std::string fallback_fault = screen_fault(c.fallback);
    bool names_fallback = !fallback_fault.empty() &&
                          words.find(default_screen_name + (" " + fallback_fault)) != std::string::npos;
    EXPECT_EQ(names_fallback, c.names_fallback);
  }
}

}  // namespace
}  // namespace daygem
