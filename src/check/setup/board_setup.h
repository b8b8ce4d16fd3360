// --init and --write-calendar: the files a new board needs, made where none
// are, each whole or not at all. Nothing of the board's own is ever
// replaced; what a write cut short leaves (an empty file, or the first part
// of the very bytes they write) is taken as not there, and said so.
#pragma once

#include <string>
#include <vector>

#include "check/model/board_packages.h"
#include "check/setup/country_calendars.h"
#include "console/console.h"
#include "platform/platform.h"

namespace daygem {

/// The names --init writes into DAYGEM.CFG.
struct NewBoard {
  std::string board_name;  // empty: a placeholder
  std::string sysop_name{};
  /// --for: the board software whose directory this is, and where its
  /// display file lies there (package_layout); none for a board of DayGem's own.
  const BoardPackage* package = nullptr;
  std::string layout{};
  /// --calendar: the country whose calendar DAYGEM.HOL is; none for the table's.
  const CountryCalendar* calendar = nullptr;
};

/// What a file fault is, in words: "the disk is full".
std::string write_fault_words(FileFault fault);

/// Where the package's display file lies in the current directory.
struct LayoutSearch {
  std::string layout;  // the first of the package's layouts that is there; empty for none
  std::string faulty;  // the layout that could not be looked at, and why
  std::string fault;
};
LayoutSearch package_layout(FileSystem& files, const BoardPackage& package);

/// Why --init --for finds no layout of the package here, naming what it looked for.
std::string missing_layout_words(const BoardPackage& package);

/// The nightly job's two programs with each form kept in the set: the
/// cron.d line, as packaging/linux has it, and the line of daygem@.service's
/// drop-in that gives both the options (empty without); on Windows the two
/// programs' lines of DAYGEM.BAT.
std::vector<std::string> scheduled_job_lines(const std::vector<std::string>& also, bool windows = false);

/// Writes DAYGEM.HOL with a line for each holiday of the table that moves.
/// One that is exactly a calendar DayGem writes, the table's or a country's,
/// is replaced and kept as DAYGEM.HOL.OLD; for any other it prints the lines
/// it lacks. Returns the exit status: 0 written or nothing lacking, 1 lines
/// lacking or no file written.
int write_calendar(Console& console, FileSystem& files);

/// The same with a country's calendar; for a DAYGEM.HOL of the board's own
/// it prints the calendar's lines for codes the file has no line for, and
/// the file's lines for holidays the calendar lacks (status 1 for either).
int write_country_calendar(Console& console, FileSystem& files, const CountryCalendar& calendar);

/// Sets up a board in the current directory; nothing at all where
/// DAYGEM.CFG is there. DAYGEM.CFG comes last, once the rest is whole, so
/// that a second try finishes a board the first left unfinished. Returns
/// the exit status: 0 when the board is whole.
int init_board(Console& console, FileSystem& files, const NewBoard& names);

}  // namespace daygem
