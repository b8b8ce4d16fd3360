#include "check/findings/variant_findings.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

// A variant is a warning naming it and what to do: the --also that keeps a
// form today's where there is one, moving it aside where there is none.
TEST(VariantFindings, NameWhatToDo) {
  ScreenConfig config;
  config.target_dir = "text/menu/";
  config.target_file = "logon.ans";
  BoardVariants variants{find_board_package("synchronet"),
                         {{"text/menu/logon.msg", false, "shown in its place", "msg"},
                          {"text/menu/logon1.ans", true, "shown after it", ""}}};
  Findings findings;
  report_variants(variants, config, findings);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].severity, Severity::warning);
  EXPECT_NE(findings[0].text.find("text/menu/logon.msg: shown in its place"), std::string::npos) << findings[0].text;
  EXPECT_NE(printable(findings[0].text).find("--also msg"), std::string::npos) << findings[0].text;
  EXPECT_NE(findings[1].text.find("every day beside text/menu/logon.ans"), std::string::npos) << findings[1].text;
  EXPECT_NE(findings[1].text.find("Move it out"), std::string::npos) << findings[1].text;

  Findings none;
  report_variants({}, config, none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace daygem
