#include "check/model/board_packages.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

// Each package is told from its display file's directory and name, in any
// letter case and with either separator; a name of another stem is none.
TEST(BoardPackages, AreToldFromTheDisplayFile) {
  struct Case {
    const char* dir;
    const char* file;
    const char* package;  // empty: none
  } cases[] = {
      {"text/menu/", "logon.ans", "synchronet"},
      {"C:\\SBBS\\TEXT\\MENU\\", "LOGON.ASC", "synchronet"},
      {"/sbbs/text/menu/", "main.ans", ""},
      {"themes/default/text/", "prelogon.ans", "mystic"},
      {"/mystic/text/", "PRELOGON.ASC", "mystic"},
      {"art/general/", "WELCOME.ANS", "enigma"},
      {"gfiles/", "welcome.ans", "wwiv"},
      {"C:\\WC\\DISP\\", "WELCOME1.BBS", "wildcat"},
      {"C:\\PCB\\GEN\\", "WELCOME", "pcboard"},
      {"DISP/", "GOODBYE.BBS", ""},
      {"HOLIDAY/", "WELCOME1.BBS", ""},
      {"", "logon.ans", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + c.file);
    const BoardPackage* package = package_of_display(c.dir, c.file);
    EXPECT_EQ(package ? std::string(package->option) : "", c.package);
  }
  EXPECT_EQ(find_board_package("WWIV"), find_board_package("wwiv"));
  EXPECT_EQ(find_board_package("renegade"), nullptr);
}

// What each package shows in place of its display file, or beside it, among
// the names of its directory; the file itself, its --also forms and names
// the package never shows are none.
TEST(BoardPackages, FindTheVariantsEachShows) {
  struct Case {
    const char* package;
    const char* display;
    std::vector<std::string> names;
    std::vector<std::string> also;
    std::vector<std::string> variants;  // name, then B for beside or I for instead, then --also's extension
  } cases[] = {
      {"synchronet",
       "logon.ans",
       {"logon.ans", "logon.asc", "logon.msg", "logon1.ans", "logon2.asc", "logon.80col.ans", "logon.c132.ans",
        "logon.rip", "logon.bak", "logonx.ans", "main.ans", "random1.asc"},
       {"ASC"},
       {"logon.80col.ans I ", "logon.c132.ans I ", "logon.msg I msg", "logon.rip I rip", "logon1.ans B ",
        "logon2.asc B "}},
      {"mystic",
       "prelogon.ans",
       {"prelogon.ans", "prelogon.asc", "prelogon.an1", "prelogon.as2", "prelogon.anz", "prelogon.bak", "logon1.ans"},
       {},
       {"prelogon.an1 I ", "prelogon.anz I ", "prelogon.as2 I ", "prelogon.asc I asc"}},
      {"enigma",
       "WELCOME.ANS",
       {"WELCOME.ANS", "WELCOME1.ANS", "WELCOME2.ans", "WELCOME.ASC", "WELCOMEX.ANS", "WELCOME.BAK"},
       {},
       {"WELCOME.ASC I ASC", "WELCOME1.ANS I ", "WELCOME2.ans I "}},
      {"wwiv",
       "welcome.ans",
       {"welcome.ans", "welcome.msg", "welcome.b&w", "welcome.0", "welcome.132.ans", "logon.msg"},
       {"MSG"},
       {"welcome.132.ans I ", "welcome.b&w I "}},
      {"wildcat",
       "WELCOME1.BBS",
       {"WELCOME1.BBS", "WELCOME1.CLR", "WELCOME1.ASC", "WELCOME2.BBS"},
       {},
       {"WELCOME1.CLR I CLR"}},
      {"pcboard",
       "WELCOME",
       {"WELCOME", "WELCOMEG", "WELCOMER", "WELCOME40", "WELCOMEG40", "WELCOME.FRE", "WELCOMEX", "NEWUSER"},
       {},
       {"WELCOME.FRE I FRE", "WELCOME40 I ", "WELCOMEG I ", "WELCOMEG40 I ", "WELCOMER I "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    std::vector<std::string> got;
    for (const BoardVariant& variant :
         variants_among(*find_board_package(c.package), c.display, c.names, "", false, c.also))
      got.push_back(variant.name + (variant.beside ? " B " : " I ") + variant.also);
    EXPECT_EQ(got, c.variants);
  }
}

// In a directory the package looks in first, the screen itself in any form,
// and a number of it, shows in its place.
TEST(BoardPackages, FindWhatTheDirectoriesLookedInFirstHold) {
  std::vector<std::string> names{"welcome.ans", "welcome.0", "welcome.1", "welcome.msg", "logon.ans", "welcome.bak"};
  std::vector<std::string> got;
  for (const BoardVariant& variant :
       variants_among(*find_board_package("wwiv"), "welcome.ans", names, "gfiles/menus/wwiv/gfiles/", true, {"MSG"}))
    got.push_back(variant.name + " " + variant.also);
  EXPECT_EQ(got, (std::vector<std::string>{"gfiles/menus/wwiv/gfiles/welcome.0 ", "gfiles/menus/wwiv/gfiles/welcome.1 ",
                                           "gfiles/menus/wwiv/gfiles/welcome.ans ",
                                           "gfiles/menus/wwiv/gfiles/welcome.msg "}));
}

}  // namespace
}  // namespace daygem
