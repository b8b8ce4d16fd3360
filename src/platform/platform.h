// The operating-system services the program relies on. Nothing outside
// platform/ calls the operating system; it calls through these interfaces,
// so the tests can swap in the in-memory platform of platform/memory/.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/cell.h"

namespace daygem {

/// Why a file operation failed, in the program's own terms. Each OS layer
/// maps its own codes to these in one place.
enum class FileFault {
  none,
  file_missing,
  dir_missing,     // a directory on the way is missing, or is a file
  access_refused,  // read-only, a directory's name, permissions
  lock_violation,  // sharing or lock violation
  no_handle,       // no file handle free
  disk_full,
  bad_name,  // malformed, too long, wild cards
  other,
};

using FileHandle = int;

/// What a directory entry stands for, in the words a report gives the operator.
enum class EntryKind { missing, regular, directory, fifo, device, other };

/// A FIFO, a device or the like: neither a regular file nor a directory.
/// Nothing opens one (an open of a FIFO would wait for a writer).
inline bool is_special(EntryKind kind) {
  return kind != EntryKind::missing && kind != EntryKind::regular && kind != EntryKind::directory;
}

/// What a name stands for, told without opening it: for a check made before
/// the night, and for a replacement, which must know the file it replaces.
struct FileFacts {
  /// Why the name could not be looked at; a missing file is no fault.
  FileFault fault = FileFault::none;
  EntryKind kind = EntryKind::missing;  // of the file a link leads to
  std::string link_target;              // what a symbolic link holds, as written; empty for no link
  std::uint32_t link_owner = 0;         // who owns that link itself (POSIX; 0 elsewhere)
  /// Where the file's bytes are: the name itself, or the end of its chain of
  /// symbolic links, so that replacing the file leaves a link a link.
  std::string path;
  std::string identity;  // the same for every name of one file; empty when missing
  /// How many names the file has; a replacement under one would leave the others on the old bytes.
  unsigned link_count = 1;
  /// The mode and owner a replacement takes over (POSIX; 0 elsewhere).
  std::uint32_t mode = 0;
  std::uint32_t owner = 0;
  std::uint32_t group = 0;

  /// A symbolic link on the way that another user could have planted: it
  /// belongs neither to the running user nor to root, and leads to a file
  /// (for a file yet to be made, a directory) that its owner doesn't own.
  /// Nothing follows it; `fault` is then access_refused.
  struct RefusedLink {
    std::string link;  // the link's own path
    std::uint32_t link_owner = 0;
    std::string target;  // what it leads to
    std::uint32_t target_owner = 0;
  };
  std::optional<RefusedLink> refused_link;
  std::uint64_t size = 0;  // in bytes, of a regular file

  bool is_special() const { return daygem::is_special(kind); }
};

/// What a run takes its turn on, from a file's facts: runs that share any
/// of them take turns.
enum class TurnOn {
  file,       // the file itself, by its path (the configuration)
  directory,  // the directory the file is in: runs that write there
  identity,   // the file by its identity, whatever name or directory reaches it
};

/// A lock file in a turn's place that the run won't use.
struct ForeignLock {
  std::string path;
  std::uint32_t owner = 0;
};

/// The disk. Names are byte texts used as given; each implementation
/// matches them without regard to letter case. Only regular files open:
/// a directory, a device or a FIFO is refused as access_refused, and never
/// waited for.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  /// Opens an existing file for reading.
  virtual FileFault open_read(std::string_view name, FileHandle& handle) = 0;
  /// Opens a file for writing, creating it when missing. An existing file
  /// keeps its bytes: truncate() is a separate step.
  virtual FileFault open_write(std::string_view name, FileHandle& handle) = 0;
  /// Reads up to buffer.size() bytes; got is 0 at the end of the file.
  virtual FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) = 0;
  /// Writes the bytes; written tells how many reached the file, also on failure.
  virtual FileFault write(FileHandle handle, std::span<const char> bytes, std::size_t& written) = 0;
  /// Cuts the file to length zero; later writes start at its beginning.
  virtual FileFault truncate(FileHandle handle) = 0;
  virtual void close(FileHandle handle) = 0;
  /// The identity, as FileFacts::identity gives it, of the file `handle`
  /// has open: whoever looked at a name first can tell the open found the
  /// same file, not one a link swapped in since.
  virtual FileFault open_identity(FileHandle handle, std::string& identity) = 0;

  /// What `name`, resolved as open_read resolves it, is.
  virtual FileFacts file_facts(std::string_view name) = 0;
  /// The same for a name the program makes itself, such as FileFacts::path
  /// with a suffix of its own: where letter case counts, only the name as
  /// written is looked at.
  virtual FileFacts file_facts_as_written(std::string_view path) { return file_facts(path); }
  /// The full name from the root of what `name` stands for, every link and
  /// ".." resolved; empty when it is missing, or where the system can't tell.
  virtual std::string real_path(std::string_view name) = 0;
  /// The names in `directory`, a prefix as the configuration writes it (empty
  /// for the current directory), without "." and "..".
  virtual FileFault list_directory(std::string_view directory, std::vector<std::string>& names) = 0;
  /// Makes the directory `name`, where nothing of that name is yet; the
  /// directory above it must be there.
  virtual FileFault make_directory(std::string_view name) = 0;
  /// Removes the directory `name`, which must be empty.
  virtual FileFault remove_directory(std::string_view name) = 0;
  /// Where scratch files may go, outside every board: the system's directory
  /// for temporary files, as a prefix with its final separator.
  virtual std::string temporary_directory() = 0;
  /// Whether a leading "C:" names a drive; where it doesn't, it is dropped.
  virtual bool has_drive_letters() = 0;
  /// The name of the user whose number is `user` (as FileFacts::owner
  /// gives it), or the number where the system has no name for it.
  virtual std::string user_name(std::uint32_t user) = 0;
  /// Whether the program runs as the superuser (POSIX's effective user 0),
  /// who may read and write every file; never on Windows.
  virtual bool runs_as_root() = 0;
  /// The user the program runs as, numbered as FileFacts::owner numbers
  /// them (POSIX's effective user; 0 where files have no owner numbers).
  virtual std::uint32_t running_user() = 0;
  /// Opens the file that `facts` (from file_facts() or file_facts_as_written())
  /// tell of, only while its name still leads to that very file: nothing is
  /// created, a symbolic link in the name's place is not followed, and the
  /// file has the identity, the number of names and the owner the facts
  /// gave. access_refused when it is no longer that file; file_missing when
  /// nothing has the name. For writing, the bytes stay until truncate().
  virtual FileFault open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) = 0;

  // Replacing a file whole: a new version is written beside it, and takes
  // its name only when it is complete.

  /// Makes a new, empty file in the directory of `target.path`, under a name
  /// of its own derived from the target's (never an existing file's), with
  /// the target's mode and owner. access_refused when the directory takes no
  /// new file, or when the owner can't be kept.
  virtual FileFault create_beside(const FileFacts& target, FileHandle& handle, std::string& name) = 0;
  /// Removes what create_beside left beside `target` in runs that never finished.
  virtual void remove_leftovers(const FileFacts& target) = 0;
  /// Appends the bytes of `from`, from `offset` to its end, to `to`, in the
  /// kernel where it can; `copied` tells how many arrived, also on failure.
  virtual FileFault copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) = 0;
  /// Returns once the file's bytes are on the disk.
  virtual FileFault flush(FileHandle handle) = 0;
  /// Gives the file `from` the name `to`, in one step: whoever opens `to`
  /// finds the old file or the new one, never a part. With `durable`, the
  /// new name is on the disk when it returns.
  virtual FileFault replace(std::string_view from, std::string_view to, bool durable) = 0;
  virtual FileFault remove(std::string_view name) = 0;
  /// Takes the run's turn on what `on` names of `target`, held until the
  /// handle is closed. The turn is a lock file only a writer of what it
  /// guards can open, so a user who can only read the board can't hold it.
  /// While another run holds it, waits up to `wait`, which loses the time
  /// waited, then gives up with lock_violation. A lock file the run can't
  /// trust (another user's, one more readers can open, a link) is never
  /// used: `foreign` names it; root removes it and makes its own, any other
  /// run gives access_refused and goes on unheld.
  virtual FileFault take_turn(TurnOn on, const FileFacts& target, FileHandle& handle, std::chrono::milliseconds& wait,
                              std::optional<ForeignLock>& foreign) = 0;
};

/// The local clock, read afresh at each call.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Today as "MM-DD-YYYY", with leading zeros.
  virtual std::string date_text() = 0;
  /// The time of day in hundredths of a second, 0 to 8639999.
  virtual std::int32_t hundredths_since_midnight() = 0;
  /// The wall-clock time of the moment `utc` in the system's time zone (TZ),
  /// by the rules of that moment's year.
  virtual std::chrono::local_seconds local_time(std::chrono::sys_seconds utc) = 0;
  /// The day the user's locale (LC_TIME) starts the week on; none where the system can't tell.
  virtual std::optional<std::chrono::weekday> first_weekday() = 0;
};

enum class CommandStart { started, no_memory, failed };

/// Why a program could not be started.
enum class ProgramFault { none, missing, directory, not_regular, not_executable };

/// Other programs: looked for, started and waited for. Which program a
/// command goes to is the caller's choice.
class CommandRunner {
 public:
  virtual ~CommandRunner() = default;
  /// The value of the environment entry spelt exactly `name`, letter case
  /// included (as DOS reads it; Windows itself would take any case); empty
  /// when there is none.
  virtual std::optional<std::string> environment(std::string_view name) = 0;
  /// Why `program` could not be started, told without starting it. The name
  /// is used as it is: no search of PATH, no extension added.
  virtual ProgramFault program_fault(const std::string& program) = 0;
  /// Starts `program` with `arguments` and waits for it. What it prints goes
  /// straight to our standard output; its exit status is never looked at.
  virtual CommandStart start(const std::string& program, const std::vector<std::string>& arguments) = 0;
  /// Starts `program` as start() does, but with nothing to read, and gathers
  /// what it prints on standard output and error into `printed`, the first
  /// max_gathered bytes of it.
  virtual CommandStart start_gathering(const std::string& program, const std::vector<std::string>& arguments,
                                       std::string& printed) = 0;
};

/// What start_gathering keeps of a program's output; the rest is read and dropped.
inline constexpr std::size_t max_gathered = 4096;

struct ScreenSize {
  int columns = 80;
  int rows = 25;
};

struct CellPosition {
  int row = 1;  // 1-based
  int column = 1;
};

/// A rectangle of cells, inclusive, 1-based.
struct CellRect {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;
};

/// The text screen, the standard handles and the keyboard.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  virtual bool stdin_is_console() = 0;
  virtual bool stdout_is_console() = 0;
  virtual ScreenSize size() = 0;
  /// One character cell, with a PC colour attribute.
  virtual void put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) = 0;
  virtual void fill(CellRect area, std::uint8_t attribute) = 0;
  virtual void scroll_up(CellRect area, std::uint8_t attribute) = 0;
  virtual void place_cursor(CellPosition at) = 0;
  virtual void show_cursor(bool visible) = 0;
  /// Whether the high bit of an attribute brightens the background instead
  /// of blinking, as a PC display does once its blink is turned off (iCE
  /// colours). A console whose high bit always brightens takes no notice.
  virtual void bright_backgrounds(bool on) = 0;
  /// The 24-bit colours of the cells put and the text written from now on,
  /// in place of their attribute's PC colours, where the terminal takes
  /// 24-bit colour; a colour left out, and every colour elsewhere, comes
  /// from the attribute.
  virtual void true_colours(const TrueColours& colours) = 0;
  /// Where the cursor stands now, as the screen reports it; empty when it can't tell.
  virtual std::optional<CellPosition> cursor() = 0;
  /// Bytes to standard output as they are.
  virtual void write_stdout(std::string_view bytes) = 0;
  /// Bytes to standard error as they are.
  virtual void write_stderr(std::string_view bytes) = 0;
  /// Whether characters can be put at a row and column. A terminal that
  /// takes no escape sequences can't: text then goes out in order.
  virtual bool places_cells() = 0;
  /// Text at the cursor in a colour, scrolling the whole screen the way a
  /// terminal scrolls, each byte shown as its glyph; the bytes as they are
  /// when standard output is redirected.
  virtual void write_text(std::string_view bytes, std::uint8_t attribute) = 0;
  /// The same for words of the program's own, not a PC screen: in the
  /// terminal's own colours, or in the PC colour `foreground` on the
  /// terminal's own background.
  virtual void write_own_text(std::string_view bytes, std::optional<std::uint8_t> foreground) = 0;
  /// How this system ends a line of text: LF, or CR LF on Windows.
  virtual std::string_view line_end() = 0;
  /// Sends whatever is buffered to the screen.
  virtual void flush() = 0;
  virtual void discard_typeahead() = 0;
  /// Waits for one key press without echoing it.
  virtual void read_key() = 0;
  /// Leaves the screen as the program found it to be used: attributes reset.
  virtual void restore() = 0;
};

/// The services of one run, handed down from main.
struct Platform {
  FileSystem& files;
  Clock& clock;
  CommandRunner& commands;
  ConsoleDevice& console;
};

}  // namespace daygem
