#include "check/findings/screen_words.h"

#include <gtest/gtest.h>

#include "check/model/plan.h"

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
    const char* words;
  } cases[] = {
      {there, missing, Outcome::installed, "there"},
      {missing, there, Outcome::stand_in, "missing: DAYGEM.BBS instead"},
      {too_long, there, Outcome::stand_in, "copy command too long: DAYGEM.BBS instead"},
      {unreadable, missing, Outcome::fatal, "ERROR # 75; DAYGEM.BBS missing too: the run fails"},
      {missing, too_long, Outcome::fatal, "missing; DAYGEM.BBS copy command too long too: the run fails"},
      // The recovery takes the same file again.
      {default_missing, missing, Outcome::fatal, "missing: the run fails"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(outcome_of(c.screen, c.fallback), c.outcome) << c.words;
    EXPECT_EQ(printable(outcome(c.screen, c.fallback)), c.words);
  }
  EXPECT_EQ(outcome_severity(missing, there), Severity::warning);
  EXPECT_EQ(outcome_severity(missing, too_long), Severity::problem);
}

}  // namespace
}  // namespace daygem
