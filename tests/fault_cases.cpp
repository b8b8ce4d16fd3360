// The faults of the real file system the run meets, one case each: read-only
// and full disks, devices and FIFOs, missing directories, wild cards, a
// screen that vanishes during the run, and what the --also forms meet.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <string>

#include "fault_board.h"
#include "support/other_users.h"

namespace daygem::testing {
namespace {

namespace fs = std::filesystem;

/// A screen of about `size` bytes: a header line, then rows of 80 columns.
std::string screen_of(std::size_t size) {
  std::string screen = "XMAS 1992 old credit\r\n";
  while (screen.size() < size) screen += std::string(78, '*') + "\r\n";
  return screen;
}

Config display_at(const std::string& dir, const std::string& file) {
  Config config;
  config.display_dir = dir;
  config.display_file = file;
  return config;
}

void make_fifo(FaultBoard& fault, const std::string& name) {
  fs::remove(fault.at(name));
  ASSERT_EQ(::mkfifo(fault.at(name).c_str(), 0644), 0) << name;
}

/// An interpreter whose screen file vanishes right before its COPY runs. It
/// gets "/C" and "COPY <screen> <display>", names as DOS writes them.
void vanishing_interpreter(FaultBoard& fault) {
  fault.board.write("vanish.sh",
                    "#!/bin/sh\n"
                    "set -f\n"
                    "set -- $2\n"
                    "screen=$(printf '%s' \"$2\" | tr '\\\\' /)\n"
                    "display=$(printf '%s' \"$3\" | tr '\\\\' /)\n"
                    "case \"$screen\" in *XMAS.BBS) rm -f \"$screen\" ;; esac\n"
                    "[ -e \"$screen\" ] ||\n"
                    "  screen=$(dirname \"$screen\")/$(basename \"$screen\" | tr a-z A-Z)\n"
                    "cp \"$screen\" \"$display\" 2>/dev/null && echo '        1 file(s) copied.' ||"
                    " echo '        0 file(s) copied.'\n");
  fs::permissions(fault.at("vanish.sh"), fs::perms::owner_exec, fs::perm_options::add);
}

// One data table: a case for each fault.
const FaultCase fault_cases_table[] = {
    {"ReadOnlyTargetDir", Needs::nothing,
     [](FaultBoard& fault) {
       if (::geteuid() != 0) {
         // Without root, permissions are enough.
         fs::permissions(fault.at("DISP/WELCOME1.BBS"), fs::perms::all, fs::perm_options::remove);
         fs::permissions(fault.at("DISP/WELCOME1.BBS"), fs::perms::owner_read, fs::perm_options::add);
         const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
         fs::permissions(fault.at("DISP"), writable, fs::perm_options::remove);
       } else if (can_mount()) {
         fault.mount_read_only("DISP");
       } else {
         GTEST_SKIP() << "root ignores permissions, and mounting a read-only file system is not allowed here";
       }
     },
     christmas, true, "Path/File access error", std::nullopt},
    {"DisplayFileIsADirectory", Needs::nothing,
     [](FaultBoard& fault) {
       fs::remove(fault.at("DISP/WELCOME1.BBS"));
       fault.board.make_directory("DISP/WELCOME1.BBS");
     },
     christmas, true, "Path/File access error", std::nullopt},
    // The copy that does not fit goes unnoticed and leaves yesterday's
    // screen whole, which the stamp then stamps.
    {"DiskFullDuringTheCopy", Needs::mounts,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.BBS", screen_of(40000));
       fault.mount_tmpfs("DISP", "16k");
       fault.board.write("DISP/WELCOME1.BBS", old_display);
     },
     christmas, false, "", "OLD SCRN1" + credit + "\r\nyesterday\r\n"},
    // The copy and the stamp are one pass: a screen that fits once is
    // installed where a copy and its stamped version beside it would not fit.
    {"ScreenThatFitsOnlyOnce", Needs::mounts,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.BBS", screen_of(40000));
       fault.mount_tmpfs("DISP", "64k");
       fault.board.write("DISP/WELCOME1.BBS", old_display);
     },
     christmas, false, "", "XMAS 1992" + credit + screen_of(40000).substr(20)},
    // A device or a FIFO is refused at once: never waited for, never read.
    {"DisplayFileIsDevFull", Needs::nothing, [](FaultBoard& fault) { fault.set(display_at("/dev/", "full")); },
     christmas, true, "Path/File access error", std::nullopt},
    {"DisplayFileIsDevZero", Needs::nothing, [](FaultBoard& fault) { fault.set(display_at("/dev/", "zero")); },
     christmas, true, "Path/File access error", std::nullopt},
    {"DisplayFileIsAFifo", Needs::nothing, [](FaultBoard& fault) { make_fifo(fault, "DISP/WELCOME1.BBS"); }, christmas,
     true, "Path/File access error", std::nullopt},
    {"ScreenIsAFifo", Needs::nothing, [](FaultBoard& fault) { make_fifo(fault, "HOLIDAY/XMAS.BBS"); }, christmas, true,
     "", default_installed},
    {"ScreenIsDevZero", Needs::nothing,
     [](FaultBoard& fault) {
       fs::remove(fault.at("HOLIDAY/XMAS.BBS"));
       fs::create_symlink("/dev/zero", fault.at("HOLIDAY/XMAS.BBS"));
     },
     christmas, true, "", default_installed},
    {"ConfigurationIsAFifo",
     Needs::nothing,
     [](FaultBoard& fault) { make_fifo(fault, "DAYGEM.CFG"); },
     christmas,
     false,
     "",
     std::nullopt,
     {},
     "TRY CREATING A .CFG FILE.  THANKS. ERROR # 75 \r\n"},
    {"ConfigurationIsDevZero",
     Needs::nothing,
     [](FaultBoard& fault) {
       fs::remove(fault.at("DAYGEM.CFG"));
       fs::create_symlink("/dev/zero", fault.at("DAYGEM.CFG"));
     },
     christmas,
     false,
     "",
     std::nullopt,
     {},
     "TRY CREATING A .CFG FILE.  THANKS. ERROR # 75 \r\n"},
    {"SourceDirMissing", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.screen_dir = "NOSUCH\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"TargetDirMissingBelowAnExistingOne", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.display_dir = "DISP\\NEW\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"SourceDirThroughAFile", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.screen_dir = "HOLIDAY\\XMAS.BBS\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"TargetDirThroughAFile", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.display_dir = "DISP\\WELCOME1.BBS\\";
       fault.set(config);
     },
     christmas, true, "Path not found", std::nullopt},
    {"WildCardInTheScreenName", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.entries = {"SPRING?.BBS"};
       fault.set(config);
     },
     ordinary_day, true, "", default_installed},
    {"WildCardInTheSourceDir", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.screen_dir = "HOLI*\\";
       fault.set(config);
     },
     christmas, true, "Bad file name", std::nullopt},
    {"WildCardInTheDisplayName", Needs::nothing,
     [](FaultBoard& fault) {
       Config config;
       config.display_file = "WELCOME*.BBS";
       fault.set(config);
     },
     christmas, true, "Bad file name", std::nullopt},
    // The copy's failure goes unnoticed; the stamp then finds yesterday's screen, whole.
    {"ScreenVanishesBeforeTheCopy",
     Needs::nothing,
     vanishing_interpreter,
     christmas,
     false,
     "",
     "OLD SCRN1" + credit + "\r\nyesterday\r\n",
     {"HOLIDAY/XMAS.BBS"}},
    {"ScreenVanishesBeforeTheFirstCopy",
     Needs::nothing,
     [](FaultBoard& fault) {
       vanishing_interpreter(fault);
       fs::remove(fault.at("DISP/WELCOME1.BBS"));
     },
     christmas,
     true,
     "",
     default_installed,
     {"HOLIDAY/XMAS.BBS"}},
    // What a sibling meets leaves the display file's outcome alone.
    {"DiskFullDuringASiblingsCopy",
     Needs::mounts,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.ASC", screen_of(40000));
       fault.board.write("HOLIDAY/DAYGEM.ASC", default_screen);
       fault.mount_tmpfs("DISP", "16k");
       fault.board.write("DISP/WELCOME1.BBS", old_display);
       fault.board.write("DISP/WELCOME1.ASC", old_display);
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "Adding credits to file...\r\nXMAS.ASC NOT COPIED TO WELCOME1.ASC: DISK FULL\r\n",
     {"--also", "ASC"}},
    {"SiblingIsAFifo",
     Needs::nothing,
     [](FaultBoard& fault) {
       fault.board.write("HOLIDAY/XMAS.ASC", "plain\r\n");
       make_fifo(fault, "DISP/WELCOME1.ASC");
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "Adding credits to file...\r\nXMAS.ASC NOT COPIED TO WELCOME1.ASC: PATH/FILE ACCESS ERROR\r\n",
     {"--also", "ASC"}},
    {"SiblingScreenIsAFifo",
     Needs::nothing,
     [](FaultBoard& fault) {
       make_fifo(fault, "HOLIDAY/XMAS.ASC");
       fault.board.write("HOLIDAY/DAYGEM.ASC", "default plain\r\n");
       fault.board.write("DISP/WELCOME1.ASC", "old plain\r\n");
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "XMAS.ASC CAN'T BE READ.  DAYGEM.ASC COPIED TO WELCOME1.ASC\r\n",
     {"--also", "ASC"},
     {{"DISP/WELCOME1.ASC", "default plain\r\n"}}},
    {"PlantedSiblingLink",
     Needs::nothing,
     [](FaultBoard& fault) {
       if (::geteuid() != 0) GTEST_SKIP() << "planting another user's link takes root";
       fault.board.write("HOLIDAY/XMAS.ASC", "plain\r\n");
       fault.board.write("SECRET/KEYS", "the keys\n");
       fs::create_symlink(fault.at("SECRET/KEYS"), fault.at("DISP/WELCOME1.ASC"));
       ASSERT_EQ(::lchown(fault.at("DISP/WELCOME1.ASC").c_str(), mallory, mallory), 0);
     },
     christmas,
     false,
     "",
     "XMAS 1992" + credit + "\r\nMerry Christmas\r\n",
     {},
     "XMAS.ASC NOT COPIED TO WELCOME1.ASC: PATH/FILE ACCESS ERROR\r\n",
     {"--also", "ASC"}},
};

}  // namespace

std::span<const FaultCase> fault_cases() { return fault_cases_table; }

}  // namespace daygem::testing
