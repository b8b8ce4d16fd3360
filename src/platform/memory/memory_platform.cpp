// The in-memory command runner and console.
#include "platform/memory/memory_platform.h"

namespace daygem {

// A variable set to nothing gives an empty string, an unset one nullopt.
std::optional<std::string> MemoryCommandRunner::environment(std::string_view name) {
  auto entry = variables.find(std::string(name));
  if (entry == variables.end()) return std::nullopt;
  return entry->second;
}

ProgramFault MemoryCommandRunner::program_fault(const std::string& program) {
  auto fault = faults.find(program);
  return fault == faults.end() ? ProgramFault::none : fault->second;
}

// The attempt is recorded whatever the result. on_start gets a reference into `started`, which
// holds only until another start is recorded.
CommandStart MemoryCommandRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
  started.push_back({program, arguments});
  if (result == CommandStart::started && on_start) on_start(started.back());
  return result;
}

CommandStart MemoryCommandRunner::start_gathering(const std::string& program, const std::vector<std::string>& arguments,
                                                  std::string& printed) {
  CommandStart start = this->start(program, arguments);
  // Read after start() has run on_start, so that callback can still set what the program prints.
  // Output past max_gathered is cut off.
  printed = start == CommandStart::started ? prints.substr(0, max_gathered) : "";
  return start;
}

MemoryConsole::MemoryConsole(ScreenSize size, bool is_console)
    : input_is_console(is_console),
      output_is_console(is_console),
      cells(size.rows, std::vector<Cell>(size.columns)),
      size_(size) {}

std::string MemoryConsole::row_text(int row) const {
  std::string text;
  for (const Cell& cell : cells.at(row - 1)) text += static_cast<char>(cell.ch);
  return text;
}

// On a blank row find_last_not_of() gives npos, and adding 1 wraps to 0, so the whole text is
// erased.
std::string MemoryConsole::shown(int row) const {
  std::string text = row_text(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void MemoryConsole::put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) {
  cells.at(at.row - 1).at(at.column - 1) = {ch, attribute};
  // Without colours set, an older entry must go, or the cell would still seem to have the colours
  // of the character it replaced.
  if (true_colours_set == TrueColours{})
    cell_true_colours.erase({at.row, at.column});
  else
    cell_true_colours[{at.row, at.column}] = true_colours_set;
}

void MemoryConsole::fill(CellRect area, std::uint8_t attribute) {
  for (int r = area.top; r <= area.bottom; ++r)
    for (int c = area.left; c <= area.right; ++c) cells.at(r - 1).at(c - 1) = {' ', attribute};
}

// Rows count from 1, so cells.at(r) is the row below r. Going downwards reads each row before it
// is overwritten: for rows 2 to 4, row 3 moves to 2, 4 to 3, and 4 is blanked.
void MemoryConsole::scroll_up(CellRect area, std::uint8_t attribute) {
  for (int r = area.top; r < area.bottom; ++r)
    for (int c = area.left; c <= area.right; ++c) cells.at(r - 1).at(c - 1) = cells.at(r).at(c - 1);
  fill({area.bottom, area.left, area.bottom, area.right}, attribute);
}

std::optional<CellPosition> MemoryConsole::cursor() {
  if (!cursor_known) return std::nullopt;
  return cursor_at;
}

}  // namespace daygem
