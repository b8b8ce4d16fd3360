// daygem-check --html, the real program on scratch boards: the page written
// whole, in little memory, killed anywhere, past links another user planted
// and into a directory it can't write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "check_views.h"

namespace daygem::testing {
namespace {

/// daygem-check run in `board`, its output into the file `output` there,
/// and its memory peak in KiB.
struct MeasuredRun {
  int exit_status = -1;
  long peak_kib = 0;
};
/// Starts `words` (a program and its arguments) in `board` in a process
/// group of its own, its output into the file `output` there.
pid_t start_in(const ScratchBoard& board, std::vector<std::string> words, const std::string& output) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::string output_path = board.path() + "/" + output;
  pid_t child = ::fork();
  if (child == 0) {
    ::setpgid(0, 0);
    if (::chdir(board.path().c_str()) != 0) ::_exit(126);
    if (!std::freopen(output_path.c_str(), "wb", stdout) || !std::freopen("/dev/null", "rb", stdin)) ::_exit(126);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(child, child);
  return child;
}

MeasuredRun run_measured(const ScratchBoard& board, const std::vector<std::string>& arguments,
                         const std::string& output) {
  std::vector<std::string> words = {DAYGEM_CHECK_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  pid_t child = start_in(board, words, output);
  rusage usage{};
  MeasuredRun run;
  run.exit_status = wait_for_run(child, -1, &usage);
  run.peak_kib = usage.ru_maxrss;
  return run;
}

// A screen of 100 MB, real art repeated: the check, --show and the page
// each read it piece by piece, in little memory.
TEST(CheckProgram, AHundredMegabyteScreenInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a child starts out holding this process's memory, and AddressSanitizer keeps freed memory";
#endif
  if (windows_build() || !have_faketime()) GTEST_SKIP() << "measured on the Linux programs, on Christmas";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"DAY1.BBS"}));
  std::size_t rows = 1;
  {
    std::string screen = "\x1b[0;1;37mXMAS 1992 old credit\r\n";
    for (; screen.size() < 100'000'000; rows += 4) screen += art_rows;
    board.write("HOLIDAY/XMAS.BBS", screen);
  }  // A child starts out as large as this process: the screen is let go first, and --show's bytes are read last.

  struct Case {
    std::vector<std::string> arguments;
    int exit_status;
  } cases[] = {{{}, 0}, {{"--plan", "1992", "--html", "page"}, 0}, {{"--show", "12-25"}, 0}};
  for (const Case& c : cases) {
    if (c.arguments.size() > 2 && !pages_built()) continue;
    SCOPED_TRACE(c.arguments.empty() ? "the check" : c.arguments.front());
    MeasuredRun run = run_measured(board, c.arguments, "OUTPUT.TXT");
    EXPECT_EQ(run.exit_status, c.exit_status);
    std::cout << (c.arguments.empty() ? "the check" : c.arguments.front()) << " of a 100 MB screen: memory peak "
              << run.peak_kib << " KiB" << std::endl;
    EXPECT_LT(run.peak_kib, 32 * 1024);
    std::string output = board.read("OUTPUT.TXT").value_or("");
    if (c.arguments.empty()) {
      EXPECT_NE(output.find("Ready: no problems"), std::string::npos) << output;
    } else if (c.arguments.front() == "--show") {
      ASSERT_EQ(board.run(std::string("1992-12-25 12:00:00.00")).exit_status, 0);
      std::optional<std::string> installed = board.read("DISP/WELCOME1.BBS");
      ASSERT_TRUE(installed);
      ASSERT_GT(installed->size(), 100'000'000u);
      EXPECT_TRUE(output.substr(output.find('\n') + 1) == *installed) << "the bytes the run installs";
    } else {
      std::optional<std::string> page = board.read("page/index.html");
      ASSERT_TRUE(page);
      EXPECT_NE(page->find("XMAS.BBS has " + std::to_string(rows) + " rows: the picture shows the first 1000"),
                std::string::npos);
      EXPECT_NE(page->find("alt=\"XMAS.BBS as installed\" width=\"640\" height=\"16000\""), std::string::npos);
    }
  }
}

/// The files of the page in `dir` of `board`, by their names there; the
/// runs' lock file is their turn, not the page's.
std::map<std::string, std::string> page_in(const ScratchBoard& board, const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(board.path() + "/" + dir)) {
    const std::string name = entry.path().filename().string();
    if (name != ".daygem-lock") files[name] = board.read(dir + "/" + name).value_or("");
  }
  return files;
}

/// The pictures `page` shows, by the names its src attributes give.
std::set<std::string> shown_by(const std::string& page) {
  std::set<std::string> names;
  for (std::size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1))
    names.insert(page.substr(at + 5, page.find('"', at + 5) - at - 5));
  return names;
}

/// Which of `pages` `found` holds whole: its index.html and every picture
/// that one shows, byte for byte; else why none. `beside` counts the other files.
std::string whole_page_of(const std::map<std::string, std::string>& found,
                          const std::map<std::string, std::map<std::string, std::string>>& pages, std::size_t& beside) {
  auto index = found.find("index.html");
  if (index == found.end()) return "no page";
  for (const auto& [which, page] : pages) {
    if (page.at("index.html") != index->second) continue;
    std::set<std::string> shown = shown_by(index->second);
    for (const std::string& name : shown)
      if (!found.contains(name) || found.at(name) != page.at(name)) return which + " page without its " + name;
    beside = found.size() - shown.size() - 1;
    return which;
  }
  return "a page of neither run";
}

// daygem-check --html killed by SIGKILL at each rename, removal and flush
// it makes (through strace) and at random moments, over a page of another
// day's screens: the page there is the old one or the new one, whole, with
// at most one run's files beside it, and the next run leaves nothing else.
TEST(CheckProgram, AKilledHtmlLeavesTheOldPageOrTheNewOneWhole) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  if (windows_build() || std::getenv("DAYGEM_PROGRAM_WRAPPER")) GTEST_SKIP() << "these runs signal the program itself";
  ScratchBoard board;
  make_good_board(board);
  board.write("DAYGEM.CFG", config("HOLIDAY\\", "DISP\\", "1", {"DAY1.BBS"}));
  // A page of eight pictures, so that each of its steps can take a kill.
  std::string turned_off;
  for (std::size_t i = 7; i < holiday_codes.size(); ++i) turned_off += holiday_codes[i] + " OFF\r\n";
  board.write("DAYGEM.HOL", turned_off);
  const std::vector<std::string> check = {DAYGEM_CHECK_PROGRAM, "--plan", "1993", "--html", "page"};
  namespace fs = std::filesystem;
  ASSERT_EQ(wait_for_run(start_in(board, check, "OUT.TXT")), 0);
  fs::copy(board.path() + "/page", board.path() + "/old");
  std::map<std::string, std::map<std::string, std::string>> pages;
  pages["old"] = page_in(board, "page");
  // The new page's pictures differ from the old page's.
  for (const auto& [name, bytes] : board.snapshot())
    if (name.starts_with("HOLIDAY/")) board.write(name, "\x1b[1;33m" + bytes);
  auto reset = [&] {
    fs::remove_all(board.path() + "/page");
    fs::copy(board.path() + "/old", board.path() + "/page");
  };
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(wait_for_run(start_in(board, check, "OUT.TXT")), 0);
  const auto whole_run = std::chrono::steady_clock::now() - started;
  pages["new"] = page_in(board, "page");
  const std::size_t pictures = shown_by(pages["new"]["index.html"]).size();
  ASSERT_EQ(pictures, 8u);

  // Each kill: the words that start the killed run, or a moment in microseconds.
  std::vector<std::vector<std::string>> traced;
  bool have_strace = std::system("strace -o /dev/null true >/dev/null 2>&1") == 0;
  for (const char* call : {"rename", "unlink", "fdatasync", "fsync"})
    for (std::size_t when = 1; have_strace && when <= pictures + 1; ++when) {
      std::vector<std::string> words = {"strace",
                                        "-o",
                                        "/dev/null",
                                        "-e",
                                        std::string("trace=") + call,
                                        "-e",
                                        std::string("inject=") + call + ":signal=KILL:when=" + std::to_string(when)};
      words.insert(words.end(), check.begin(), check.end());
      traced.push_back(words);
    }
  std::mt19937 random(20261230);
  std::uniform_int_distribution<long long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(whole_run).count());
  const std::size_t random_kills = 20;
  std::map<std::string, int> left;
  int killed = 0, with_files_beside = 0;
  for (std::size_t kill = 0; kill < traced.size() + random_kills; ++kill) {
    SCOPED_TRACE(kill < traced.size() ? traced[kill][6] : "at a random moment");
    reset();
    if (kill < traced.size()) {
      killed += wait_for_run(start_in(board, traced[kill], "OUT.TXT")) == 128 + SIGKILL;
    } else {
      pid_t child = start_in(board, check, "OUT.TXT");
      std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
      ::kill(-child, SIGKILL);
      killed += wait_for_run(child) == 128 + SIGKILL;
    }
    std::size_t beside = 0;
    std::string found = whole_page_of(page_in(board, "page"), pages, beside);
    ++left[found];
    EXPECT_TRUE(found == "old" || found == "new") << found;
    EXPECT_LE(beside, pictures + 1) << "one run's pictures, and the file it was writing";
    with_files_beside += beside > 0;

    ASSERT_EQ(wait_for_run(start_in(board, check, "OUT.TXT")), 0) << board.read("OUT.TXT").value_or("");
    std::map<std::string, std::string> next = page_in(board, "page");
    EXPECT_EQ(next.size(), pictures + 1) << "the page and its pictures, nothing else";
    std::set<std::string> shown = shown_by(next["index.html"]);
    for (const std::string& name : shown) EXPECT_TRUE(next.contains(name)) << name;
  }
  std::cout << traced.size() + random_kills << " kills (" << traced.size() << " at a rename, removal or flush, "
            << random_kills << " at random), " << killed << " of them while the run was on: the old page whole after "
            << left["old"] << ", the new page whole after " << left["new"] << ", neither after "
            << traced.size() + random_kills - left["old"] - left["new"] << "; files beside it after "
            << with_files_beside << ", after the next run none" << std::endl;
  RecordProperty("killed_pages_not_whole", static_cast<int>(traced.size() + random_kills) - left["old"] - left["new"]);
}

// A root check into a directory any user may write: links another user
// planted in the page's name and in pictures' names are replaced or
// removed, and root's file they lead to is left as it was.
TEST(CheckProgram, HtmlFollowsNoLinkAnotherUserPlantedInThePage) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  if (windows_build() || ::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
  namespace fs = std::filesystem;
  ScratchBoard board;
  make_good_board(board);
  board.write("SECRET", "root's own\n");
  ASSERT_EQ(::chmod((board.path() + "/SECRET").c_str(), 0600), 0);
  board.make_directory("page");
  ASSERT_EQ(::chmod((board.path() + "/page").c_str(), 01777), 0);
  const uid_t other = 4321;
  for (const char* name : {"index.html", "p1-01-NEWY.BBS.png", "p7-02-KING.BBS.png", "index.html.daygem-0123abcd"}) {
    std::string planted = board.path() + "/page/" + name;
    ASSERT_EQ(::symlink("../SECRET", planted.c_str()), 0);
    ASSERT_EQ(::lchown(planted.c_str(), other, other), 0);
  }
  ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", "page"});
  EXPECT_EQ(run.exit_status, 0) << run.output;
  EXPECT_EQ(board.read("SECRET"), "root's own\n");
  struct stat info {};
  ASSERT_EQ(::stat((board.path() + "/SECRET").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  std::optional<std::string> page = board.read("page/index.html");
  ASSERT_TRUE(page);
  EXPECT_NE(page->find("src=\"p8-01-NEWY.BBS.png\""), std::string::npos) << "past the runs the links tell of";
  EXPECT_FALSE(fs::is_symlink(board.path() + "/page/index.html"));
  for (const char* name : {"p1-01-NEWY.BBS.png", "p7-02-KING.BBS.png"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(board.path() + "/page/" + name))) << name << ": no page shows it";
  EXPECT_TRUE(fs::is_symlink(board.path() + "/page/index.html.daygem-0123abcd")) << "no file of ours: left alone";
}

TEST(CheckProgram, HtmlIntoADirectoryThatCantBeWrittenWritesNothing) {
  if (!pages_built()) GTEST_SKIP() << "daygem-check was built without libansilove";
  struct Case {
    const char* dir;
    const char* says;
  } cases[] = {
      {"DAYGEM.CFG", "DAYGEM.CFG is there but is no directory"},
      {"DAYGEM.CFG/page", "can't make the directory DAYGEM.CFG/page: Not a directory"},
      {"none/page", "can't make the directory none/page: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    ScratchBoard board;
    make_good_board(board);
    auto before = board.snapshot();
    ProgramRun run = board.run_program(DAYGEM_CHECK_PROGRAM, {"--plan", "1993", "--html", c.dir});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("nothing was written"), std::string::npos) << run.output;
    EXPECT_EQ(board.snapshot(), before);
    EXPECT_FALSE(std::filesystem::exists(board.path() + "/none"));
  }
}

}  // namespace
}  // namespace daygem::testing
