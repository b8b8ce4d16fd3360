#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"
#include "platform/posix/ansi_screen.h"
#include "platform/terminal_manners.h"

namespace daygem {

/// The terminal (drawn with ANSI sequences) or, redirected, standard output.
class PosixConsole : public ConsoleDevice {
 public:
  PosixConsole();
  ~PosixConsole() override;
  PosixConsole(const PosixConsole&) = delete;
  PosixConsole& operator=(const PosixConsole&) = delete;

  bool stdin_is_console() override;
  bool stdout_is_console() override;
  ScreenSize size() override;
  void put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) override;
  void fill(CellRect area, std::uint8_t attribute) override;
  void scroll_up(CellRect area, std::uint8_t attribute) override;
  void place_cursor(CellPosition at) override;
  void show_cursor(bool visible) override;
  void bright_backgrounds(bool on) override { screen_.bright_backgrounds(on); }
  void true_colours(const TrueColours& colours) override { screen_.true_colours(colours); }
  std::optional<CellPosition> cursor() override;
  void write_stdout(std::string_view bytes) override;
  void write_stderr(std::string_view bytes) override;
  bool places_cells() override;
  void write_text(std::string_view bytes, std::uint8_t attribute) override;
  void write_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground) override;
  std::string_view line_end() override { return "\n"; }
  void flush() override;
  void discard_typeahead() override;
  void read_key() override;
  void restore() override;

 private:
  const TerminalManners manners_;
  AnsiScreen screen_;
  // Neither handle changes during a run; asked once, not for every byte.
  const bool input_is_console_;
  const bool output_is_console_;
  // Standard output's bytes, written together at a flush: a run's lines
  // would otherwise cost a system call each. Bounded, for long reports.
  static constexpr std::size_t max_pending = std::size_t{64} << 10;
  std::string pending_;
};

}  // namespace daygem
