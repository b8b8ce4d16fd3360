// The README's recipe for each board package, through the real programs, on
// a scratch copy of examples/boards/PACKAGE: --init --for, the check, a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "check_program.h"

namespace daygem::testing {
namespace {

/// The report with each finding on one line, its wrapped lines joined.
std::string unwrapped(const std::string& output) {
  std::string text;
  for (const std::string& line : lines_of(output))
    text += line.starts_with("         ") ? " " + line.substr(9) : "\n" + line;
  return text;
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct Recipe {
  const char* package;
  const char* display;            // below the board's directory
  std::vector<std::string> also;  // the forms, as the job carries them
  const char* codes;              // --codes' name of the package's colour codes
  const char* codes_words;        // as the page and --show name them
};

const Recipe recipes[] = {
    {"synchronet", "text/menu/logon.ans", {"asc"}, "synchronet", "Synchronet's Ctrl-A codes"},
    {"mystic", "themes/default/text/prelogon.ans", {"asc"}, "pipe", "pipe codes (Mystic, Renegade, WWIV 5)"},
    {"enigma", "art/general/WELCOME.ANS", {}, "pipe", "pipe codes (Mystic, Renegade, WWIV 5)"},
    {"wwiv", "gfiles/welcome.ans", {"msg"}, "pipe", "pipe codes (Mystic, Renegade, WWIV 5)"},
    {"wildcat", "DISP/WELCOME1.BBS", {"CLR"}, "wildcat", "Wildcat!'s @ codes"},
    {"pcboard", "GEN/WELCOME", {}, "pcboard", "PCBoard's @X codes"},
};

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string sibling(const std::string& name, const std::string& extension) {
  std::size_t dot = name.rfind('.');
  return name.substr(0, dot) + "." + extension;
}

// Each package's recipe: --init --for on its tree without DAYGEM.CFG writes
// the example's, keeps the board's screens as the default ones and prints
// the nightly job with the forms; the check is ready, and on Christmas the
// run puts XMAS.BBS, stamped, and its forms as they are in their places.
TEST(CheckProgramBoards, EachRecipeInstallsTheSet) {
  if (!have_faketime()) GTEST_SKIP() << "no libfaketime";
  for (const Recipe& recipe : recipes) {
    SCOPED_TRACE(recipe.package);
    ScratchBoard board;
    ASSERT_GT(copy_example(board, "boards/" + std::string(recipe.package)), 3);
    const std::string config = *board.read("DAYGEM.CFG");
    std::filesystem::remove(board.path() + "/DAYGEM.CFG");

    ProgramRun init = board.run_check(
        {"--init", "--for", recipe.package, "--board", "THE NIGHT OWL", "--sysop", "SYSOP JANE"});
    ASSERT_EQ(init.exit_status, 0) << init.output << init.errors;
    std::string also;
    for (const std::string& extension : recipe.also) also += " --also " + extension;
    if (windows_build()) {
      // Windows writes its own separators and the lines of DAYGEM.BAT.
      std::string native = config;
      std::replace(native.begin(), native.end(), '/', '\\');
      EXPECT_EQ(board.read("DAYGEM.CFG"), native) << "the example is what --init --for writes";
      EXPECT_TRUE(has_line_starting(init.output, "  daygem-check.exe --quiet" + also + " >> DAYGEM.LOG 2>&1"))
          << init.output;
      EXPECT_TRUE(has_line_starting(init.output, "  daygem.exe" + also + " >> DAYGEM.LOG 2>&1")) << init.output;
    } else {
      EXPECT_EQ(board.read("DAYGEM.CFG"), config) << "the example is what --init --for writes";
      EXPECT_TRUE(has_line_starting(init.output, "  5 0 * * *  bbs  [ -x /usr/bin/daygem ] && . /etc/default/daygem"))
          << init.output;
      EXPECT_NE(init.output.find("/usr/bin/daygem-check --quiet" + also + "; s=$?; /usr/bin/daygem" + also + "; exit"),
                std::string::npos)
          << init.output;
      // The timer's instance is this directory, and its drop-in carries the forms.
      EXPECT_TRUE(has_line_starting(init.output, "  systemctl enable --now daygem@$(systemd-escape -p '/"))
          << init.output;
      EXPECT_EQ(
          has_line_starting(init.output, "  Environment=\"DAYGEM_OPTIONS=" + also.substr(also.empty() ? 0 : 1) + "\""),
          !also.empty())
          << init.output;
    }

    std::vector<std::string> check_args;
    for (const std::string& extension : recipe.also) check_args.insert(check_args.end(), {"--also", extension});
    ProgramRun check = board.run_check(check_args);
    EXPECT_EQ(check.exit_status, 0) << check.output;
    EXPECT_TRUE(has_line_starting(check.output, "Ready: no problems")) << check.output;
    EXPECT_EQ(check.output.find(" in place of today's"), std::string::npos) << check.output;

    std::vector<std::string> run_args;
    for (const std::string& extension : recipe.also) run_args.insert(run_args.end(), {"--also", extension});
    ProgramRun run = board.run("1992-12-25 12:00:00.00", {}, run_args);
    EXPECT_EQ(run.exit_status, 0) << run.output;
    const std::string xmas = *board.read("HOLIDAY/XMAS.BBS");
    EXPECT_EQ(board.read(recipe.display), stamped(xmas));
    for (const std::string& extension : recipe.also)
      EXPECT_EQ(board.read(sibling(recipe.display, extension)), board.read("HOLIDAY/XMAS." + upper(extension)))
          << extension;
  }
}

// Each package's screens are pictured in its own colour codes, found in
// their bytes: the page's pictures are those --codes with the package's
// codes draws, each says so and none leaves a code undrawn; --show, redirected,
// names them in its heading and gives the installed bytes as they are.
TEST(CheckProgramBoards, EachPackagesScreensArePicturedInItsCodes) {
  if (windows_build()) GTEST_SKIP() << "the Windows build draws no pages (no libansilove)";
  for (const Recipe& recipe : recipes) {
    SCOPED_TRACE(recipe.package);
    ScratchBoard board;
    ASSERT_GT(copy_example(board, "boards/" + std::string(recipe.package)), 3);
    ProgramRun found = board.run_check({"--plan", "1992", "--html", "found"});
    ASSERT_EQ(found.exit_status, 0) << found.output;
    ProgramRun named = board.run_check({"--plan", "1992", "--html", "named", "--codes", recipe.codes});
    ASSERT_EQ(named.exit_status, 0) << named.output;
    ProgramRun plain = board.run_check({"--plan", "1992", "--html", "plain", "--codes", "ansi"});
    ASSERT_EQ(plain.exit_status, 0) << plain.output;
    const std::string page = board.read("found/index.html").value_or("");
    std::string words = recipe.codes_words;
    for (std::size_t at = words.find('\''); at != std::string::npos; at = words.find('\'', at))
      words.replace(at, 1, "&#39;");
    std::size_t pictures = occurrences(page, "<img ");
    EXPECT_GT(pictures, 0u);
    EXPECT_EQ(occurrences(page, "drawn as " + words), pictures) << page;
    EXPECT_EQ(occurrences(page, "(found in its bytes)"), pictures) << page;
    EXPECT_EQ(occurrences(page, "not drawn"), 0u) << page;
    EXPECT_EQ(occurrences(board.read("named/index.html").value_or(""), "(--codes " + std::string(recipe.codes) + ")"),
              pictures);
    for (const auto& entry : std::filesystem::directory_iterator(board.path() + "/found")) {
      if (entry.path().extension() != ".png") continue;
      std::string name = entry.path().filename().string();
      EXPECT_EQ(board.read("found/" + name), board.read("named/" + name)) << name;
      // The codes' bytes drawn as they are make another picture.
      if (name.find("XMAS") != std::string::npos) {
        EXPECT_NE(board.read("found/" + name), board.read("plain/" + name));
      }
    }

    ProgramRun show = board.run_check({"--show", "12-25-1992"});
    EXPECT_EQ(show.exit_status, 0) << show.output;
    EXPECT_EQ(show.output, "XMAS.BBS, all day: 12-25 is XMAS (Christmas) in the holiday table; in " +
                               std::string(recipe.codes_words) + " (found in its bytes)\n" +
                               stamped(*board.read("HOLIDAY/XMAS.BBS")))
        << show.output;
  }
}

// A screen of the board software's own that shows in place of the display
// file, or beside it, is named with what to do; the board stays ready.
TEST(CheckProgramBoards, TheBoardsOwnVariantsAreNamed) {
  struct Case {
    const char* package;
    const char* variant;
    std::vector<std::string> also;
    const char* words;
  } cases[] = {
      {"synchronet", "text/menu/logon1.ans", {"asc"}, "logon (the numbered ones in turn), beside today's screen"},
      {"synchronet", "text/menu/logon.msg", {"asc"}, "--also msg"},
      {"enigma", "art/themes/luciano_blocktronics/WELCOME1.ANS", {}, "this directory before the display file's"},
      {"wwiv", "menus/wwiv/gfiles/welcome.0", {"msg"}, "this directory before the display file's"},
      {"pcboard", "GEN/WELCOMEG", {}, "to callers in graphics mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    ScratchBoard board;
    ASSERT_GT(copy_example(board, "boards/" + std::string(c.package)), 3);
    board.write(c.variant, "\r\nyesterday\r\n");
    std::vector<std::string> args;
    for (const std::string& extension : c.also) args.insert(args.end(), {"--also", extension});
    ProgramRun check = board.run_check(args);
    EXPECT_EQ(check.exit_status, 0) << check.output;
    const std::string report = unwrapped(check.output);
    EXPECT_NE(report.find("warning  " + std::string(c.variant) + ":"), std::string::npos) << check.output;
    EXPECT_NE(report.find(c.words), std::string::npos) << check.output;
  }
}

}  // namespace
}  // namespace daygem::testing
