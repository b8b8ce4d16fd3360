/*
 * Pins down how a screen's name is turned into its sibling's for another extension, and which
 * screen stands in for that sibling. The functions work on strings alone, so no files are needed.
 */
#include "screens/sibling_screens.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

TEST(SiblingScreens, NameTakesTheExtensionOfItsLastPart) {
  struct Case {
    const char* name;
    const char* sibling;  // with ASC
  } cases[] = {
      {"WELCOME1.BBS", "WELCOME1.ASC"},       {"WELCOME1", "WELCOME1.ASC"}, {"A.B.BBS", "A.B.ASC"},
      {"DIR.X\\SCREEN", "DIR.X\\SCREEN.ASC"}, {"C:.X/Y.BBS", "C:.X/Y.ASC"}, {"WELCOME1.", "WELCOME1.ASC"},
  };
  // In DIR.X\SCREEN the only dot lies before the last part, so the extension is appended.
  // WELCOME1. ends in an empty extension, and its dot is not doubled.
  for (const Case& c : cases) EXPECT_EQ(sibling_name(c.name, "ASC"), c.sibling) << c.name;
  EXPECT_EQ(extension_of("WELCOME1.bbs"), "bbs");
  EXPECT_EQ(extension_of("DIR.X\\SCREEN"), "");
}

// A board on Linux reads logon.asc beside logon.ans, never logon.ASC.
TEST(SiblingScreens, NameTakesTheLetterCaseOfTheExtensionItReplaces) {
  // The first letter of the old extension sets the case of the whole new one. logon.1 has none
  // there, so the stem decides; 1234.567 has none at all, so asc stays as given.
  struct Case {
    const char* name;
    const char* extension;
    const char* sibling;
  } cases[] = {
      {"logon.ans", "ASC", "logon.asc"}, {"LOGON.ANS", "asc", "LOGON.ASC"},
      {"Logon.Ans", "Asc", "Logon.ASC"}, {"logon.aNS", "RIP", "logon.rip"},
      {"logon", "ASC", "logon.asc"},     {"LOGON", "asc", "LOGON.ASC"},
      {"logon.1", "ASC", "logon.asc"},   {"1234.567", "asc", "1234.asc"},
      {"1234", "ASC", "1234.ASC"},       {"DISP\\logon.ans", "R1P", "DISP\\logon.r1p"},
  };
  for (const Case& c : cases) EXPECT_EQ(sibling_name(c.name, c.extension), c.sibling) << c.name;
}

TEST(SiblingScreens, ExtensionIsOneToThreeLettersOrDigits) {
  for (const char* good : {"ASC", "rip", "1", "A2"}) EXPECT_TRUE(is_sibling_extension(good)) << good;
  // The last entry is two bytes long, so it passes the length check and fails because neither byte
  // is an ASCII letter or digit.
  for (const char* bad : {"", "ANSI", ".ASC", "A/", "A\\B", "*", "A S", "\xc3\xa9"})
    EXPECT_FALSE(is_sibling_extension(bad)) << bad;
}

TEST(SiblingScreens, TheDefaultScreenHasNoStandIn) {
  SiblingSources xmas = sibling_sources("XMAS.BBS", "ASC");
  EXPECT_EQ(xmas.chosen, "XMAS.ASC");
  EXPECT_EQ(xmas.fallback, "DAYGEM.ASC");
  // The default screen is recognised in any letter case.
  SiblingSources recovered = sibling_sources("daygem.bbs", "ASC");
  EXPECT_EQ(recovered.chosen, "daygem.asc");
  EXPECT_EQ(recovered.fallback, "");
}

}  // namespace
}  // namespace daygem
