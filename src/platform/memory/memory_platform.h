// An in-memory platform for unit tests: files in a map, a settable clock,
// a recorded command list and a grid of screen cells. Any file operation
// can be told to fail with any fault.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "text/cell.h"

namespace daygem {

/// Files keyed by name; a name matches without regard to ASCII letter case,
/// and '\\' and '/' alike. Directories are the names listed in `directories`
/// (with their final separator), and every prefix of a stored name.
class MemoryFileSystem : public FileSystem {
 public:
  enum class Op {
    open_read,
    open_write,
    read,
    write,
    truncate,
    open_identity,
    facts,
    make_directory,
    remove_directory,
    create_beside,
    remove_leftovers,
    copy_from,
    flush,
    replace,
    remove,
    take_turn,
    open_examined,
  };

  std::map<std::string, std::string> files;
  std::vector<std::string> directories;
  /// Names that are no regular file (a FIFO, a device): no open takes them.
  std::map<std::string, EntryKind> specials;
  /// Symbolic links, by name, to the name they hold; every operation follows them.
  std::map<std::string, std::string> links;
  /// Links, by name, that another user planted: file_facts() refuses them so.
  std::map<std::string, FileFacts::RefusedLink> refused_links;
  bool drive_letters = false;
  bool root = false;       // what runs_as_root() says
  std::uint32_t user = 0;  // what running_user() says
  /// Owners of files and of links, by name; any other belongs to user 0.
  std::map<std::string, std::uint32_t> owners;
  /// Further names of a stored file (hard links): each shows its bytes.
  std::map<std::string, std::string> hard_links;
  /// Directories (with their final separator) that take no new file; the
  /// files already in them can still be written.
  std::vector<std::string> read_only_directories;
  /// Turns another program holds, by place: a file, a directory with its
  /// final separator, or identity_turn and a file's identity. take_turn()
  /// gives lock_violation on them.
  std::vector<std::string> held_elsewhere;
  static constexpr const char* identity_turn = "identity ";
  /// The other program lets go of what it holds once a turn has waited
  /// `let_go_after` of its wait (a shorter wait is held through).
  bool holders_let_go_in_wait = false;
  std::chrono::milliseconds let_go_after{0};
  /// The wait each take_turn() was given, in milliseconds, in order.
  std::vector<int> lock_waits;
  /// Lock files another user planted, by place as held_elsewhere, with
  /// their owner: root takes the turn all the same, no other run does.
  std::map<std::string, std::uint32_t> foreign_locks;

  /// The next `op` (on `name`, or on any file when empty) fails with `fault`.
  void fail_next(Op op, FileFault fault, std::string name = "");
  /// Writes accept at most this many bytes in all before disk_full.
  std::optional<std::size_t> disk_space;

  /// Thrown by the operation a kill stops: the program is gone from there
  /// on, and every later operation does nothing.
  struct Killed {};
  /// The 1-based count of the operation that the kill stops.
  std::optional<int> kill_at;
  /// The operation of this 1-based count fails with `fault`.
  struct FailAt {
    int operation;
    FileFault fault;
  };
  std::optional<FailAt> fail_at;
  int operations = 0;  // every call but close
  /// Each of those operations, and the name it was on, in order.
  std::vector<Op> operation_kinds;
  std::vector<std::string> operation_names;
  bool killed() const { return killed_; }

  int reads = 0;                      // read calls
  int writes = 0;                     // write calls
  std::vector<std::string> flushed;   // the names flush() was called on
  std::vector<std::string> replaced;  // the targets replace() gave a new version, "+" when durable
  int open_handles() const { return static_cast<int>(open_.size()); }
  /// Whether a turn on the place (as held_elsewhere names it) is held.
  bool is_locked(std::string_view name) const;

  /// The stored file that `name` matches, links followed, or nullptr.
  std::string* find(std::string_view name);

  FileFault open_read(std::string_view name, FileHandle& handle) override;
  FileFault open_write(std::string_view name, FileHandle& handle) override;
  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override;
  FileFault write(FileHandle handle, std::span<const char> bytes, std::size_t& written) override;
  FileFault truncate(FileHandle handle) override;
  void close(FileHandle handle) override;
  FileFault open_identity(FileHandle handle, std::string& identity) override;
  FileFacts file_facts(std::string_view name) override;
  /// The disk has no root: empty.
  std::string real_path(std::string_view) override { return {}; }
  FileFault list_directory(std::string_view directory, std::vector<std::string>& names) override;
  FileFault make_directory(std::string_view name) override;
  FileFault remove_directory(std::string_view name) override;
  /// What temporary_directory() gives; add it to `directories` for it to be there.
  std::string temporary = "TEMP\\";
  std::string temporary_directory() override { return temporary; }
  bool has_drive_letters() override { return drive_letters; }
  /// Names of user numbers; a number without one is given as the number.
  std::map<std::uint32_t, std::string> user_names;
  std::string user_name(std::uint32_t user) override;
  bool runs_as_root() override { return root; }
  std::uint32_t running_user() override { return user; }
  FileFault open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) override;
  bool names_directory(std::string_view name) const;
  FileFault create_beside(const FileFacts& target, FileHandle& handle, std::string& name) override;
  void remove_leftovers(const FileFacts& target) override;
  FileFault copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) override;
  FileFault flush(FileHandle handle) override;
  FileFault replace(std::string_view from, std::string_view to, bool durable) override;
  FileFault remove(std::string_view name) override;
  FileFault take_turn(TurnOn on, const FileFacts& target, FileHandle& handle, std::chrono::milliseconds& wait,
                      std::optional<ForeignLock>& foreign) override;

 private:
  struct Open {
    std::string name;  // the stored file; empty for a scratch file
    std::size_t position = 0;
    std::string scratch;
    bool lock = false;
  };
  struct Failure {
    Op op;
    FileFault fault;
    std::string name;
  };
  /// Counts the operation, carries out a kill, and gives the fault it is told to fail with.
  std::optional<FileFault> step(Op op, std::string_view name);
  bool is_directory(std::string_view name) const;
  /// What file_facts() tells, without counting an operation.
  FileFacts facts_of(std::string_view name) const;
  std::uint32_t owner_of(std::string_view name) const;
  bool is_device(std::string_view name) const;
  /// The name `name` ends at, symbolic links followed.
  std::string follow_links(std::string_view name) const;
  /// The key in `files` that `name` stands for, or empty.
  std::string stored_name(std::string_view name) const;
  std::string& bytes_of(Open& open);
  FileFault put(Open& open, std::string_view bytes, std::size_t& written);
  FileHandle add(std::string name, bool lock = false);
  /// Whether another program holds `name` through `wait`, which loses what was waited.
  bool held_through(std::string_view name, std::chrono::milliseconds& wait);
  std::string turn_place(TurnOn on, const FileFacts& target) const;

  std::vector<Failure> failures_;
  std::map<FileHandle, Open> open_;
  FileHandle next_handle_ = 3;
  int next_temporary_ = 1;
  bool killed_ = false;
};

class MemoryClock : public Clock {
 public:
  std::string date = "12-25-1992";
  std::int32_t hundredths = 0;
  std::optional<std::chrono::weekday> locale_first_weekday;  // none: the locale does not say
  /// The zone's offset from UTC, and the moments from which it changes, in order.
  std::chrono::minutes utc_offset{0};
  std::vector<std::pair<std::chrono::sys_seconds, std::chrono::minutes>> offset_changes;
  std::string date_text() override { return date; }
  std::int32_t hundredths_since_midnight() override { return hundredths; }
  std::optional<std::chrono::weekday> first_weekday() override { return locale_first_weekday; }
  std::chrono::local_seconds local_time(std::chrono::sys_seconds utc) override {
    std::chrono::minutes offset = utc_offset;
    for (const auto& [from, changed] : offset_changes)
      if (utc >= from) offset = changed;
    return std::chrono::local_seconds{utc.time_since_epoch() + offset};
  }
};

/// An environment in a map; records each program started, and starts none.
class MemoryCommandRunner : public CommandRunner {
 public:
  struct Started {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const Started&) const = default;
  };
  /// The environment's entries, each spelt exactly.
  std::map<std::string, std::string> variables;
  /// Programs that would not start, and why; any other would.
  std::map<std::string, ProgramFault> faults;
  CommandStart result = CommandStart::started;
  /// What each program started by start_gathering prints.
  std::string prints;
  std::vector<Started> started;
  /// Runs while a started program would, when set.
  std::function<void(const Started&)> on_start;

  std::optional<std::string> environment(std::string_view name) override;
  ProgramFault program_fault(const std::string& program) override;
  CommandStart start(const std::string& program, const std::vector<std::string>& arguments) override;
  CommandStart start_gathering(const std::string& program, const std::vector<std::string>& arguments,
                               std::string& printed) override;
};

/// A grid of cells with attributes, plus the standard output bytes.
class MemoryConsole : public ConsoleDevice {
 public:
  explicit MemoryConsole(ScreenSize size = {}, bool is_console = true);

  bool input_is_console = true;
  bool output_is_console = true;
  std::vector<std::vector<Cell>> cells;  // cells[row - 1][column - 1]
  std::string stdout_bytes;
  std::string stderr_bytes;
  bool cell_addressing = true;  // false: a terminal that takes no escape sequences
  std::string text_attributes;  // the attribute of each byte of write_text
  bool backgrounds_bright = false;
  std::string text_bright;  // for each byte of write_text, '1' when backgrounds were bright
  TrueColours true_colours_set;
  std::vector<TrueColours> text_true_colours;  // for each byte of write_text
  /// The 24-bit colours of the cells put while some were set, by row and column.
  std::map<std::pair<int, int>, TrueColours> cell_true_colours;
  /// For each byte of text: 'p' in a PC attribute, 'l' a PC foreground on the
  /// terminal's own background, 'o' the terminal's own colours.
  std::string text_colours;
  std::string system_line_end = "\n";
  CellPosition cursor_at;
  bool cursor_visible = true;
  bool cursor_known = true;  // whether cursor() can tell
  int keys_read = 0;
  int flushes = 0;
  int typeahead_discards = 0;
  bool restored = false;

  /// Row `row` as text, trailing blanks kept.
  std::string row_text(int row) const;
  /// What row `row` shows, trailing blanks dropped.
  std::string shown(int row) const;

  bool stdin_is_console() override { return input_is_console; }
  bool stdout_is_console() override { return output_is_console; }
  ScreenSize size() override { return size_; }
  void put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) override;
  void fill(CellRect area, std::uint8_t attribute) override;
  void scroll_up(CellRect area, std::uint8_t attribute) override;
  void place_cursor(CellPosition at) override { cursor_at = at; }
  void show_cursor(bool visible) override { cursor_visible = visible; }
  void bright_backgrounds(bool on) override { backgrounds_bright = on; }
  void true_colours(const TrueColours& colours) override { true_colours_set = colours; }
  std::optional<CellPosition> cursor() override;
  void write_stdout(std::string_view bytes) override { stdout_bytes += bytes; }
  void write_stderr(std::string_view bytes) override { stderr_bytes += bytes; }
  bool places_cells() override { return output_is_console && cell_addressing; }
  void write_text(std::string_view bytes, std::uint8_t attribute) override {
    stdout_bytes += bytes;
    text_attributes.append(bytes.size(), static_cast<char>(attribute));
    text_bright.append(bytes.size(), backgrounds_bright ? '1' : '0');
    text_true_colours.insert(text_true_colours.end(), bytes.size(), true_colours_set);
    text_colours.append(bytes.size(), 'p');
  }
  void write_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground) override {
    write_text(bytes, foreground.value_or(0x07));
    text_colours.replace(text_colours.size() - bytes.size(), bytes.size(), bytes.size(), foreground ? 'l' : 'o');
  }
  std::string_view line_end() override { return system_line_end; }
  void flush() override { ++flushes; }
  void discard_typeahead() override { ++typeahead_discards; }
  void read_key() override { ++keys_read; }
  void restore() override { restored = true; }

 private:
  ScreenSize size_;
};

/// All four doubles, wired into one Platform.
struct MemoryPlatform {
  MemoryFileSystem files;
  MemoryClock clock;
  MemoryCommandRunner commands;
  MemoryConsole console;
  Platform platform{files, clock, commands, console};
};

}  // namespace daygem
