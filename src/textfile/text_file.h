// The program's one file channel: a 512-byte buffer over the platform's
// files, DOS text-line rules, numbered errors for every failure. Its
// reading half is text_file_read.cpp, and reads bytes in memory too; its
// writing half is text_file_write.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "textfile/byte_source.h"
#include "textfile/file_replacement.h"

namespace daygem {

class TextFile {
 public:
  static constexpr std::size_t buffer_size = 512;
  /// The longest line read_line returns.
  static constexpr std::size_t max_line = 32767;
  /// The most read_rest holds, and the most NUL bytes one line may drop;
  /// more is out of string space.
  static constexpr std::size_t max_rest = std::size_t{16} << 20;

  explicit TextFile(FileSystem& files) : files_(&files) {}
  /// A channel without files, for bytes in memory: open_read(ByteSource&) only.
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Each operation takes its caller's location, so a raised error names
  // the operation that failed.
  using Where = std::source_location;

  void open_read(std::string_view name, Where where = Where::current());
  /// open_read() that gives the fault rather than raising it, for a caller
  /// that tells it in words of its own.
  FileFault open_read_quietly(std::string_view name);
  /// The identity of the file open on the channel (FileSystem::open_identity);
  /// `other` for a channel with no file open.
  FileFault open_identity(std::string& identity) const;
  /// Reads `source` (which must outlive the open) by the same rules as a
  /// file; rewrite() is refused (error 52).
  void open_read(ByteSource& source, Where where = Where::current());
  /// The file keeps its bytes until the first flush, which empties it first.
  void open_write(std::string_view name, Where where = Where::current());
  std::string read_line(Where where = Where::current());
  /// The line's bytes up to the next CR or LF, which stays unread, or up to
  /// the end of the data; NUL bytes dropped, lengths as read_line's.
  std::string read_to_line_end(Where where = Where::current());
  float read_number(Where where = Where::current());
  bool at_end(Where where = Where::current());
  /// Everything not yet delivered, byte for byte: line ends, NUL bytes,
  /// a Ctrl-Z and whatever follows it included. For the check's look at a
  /// small file; the run streams what it keeps (rewrite).
  std::string read_rest(Where where = Where::current());
  /// read_rest() piece by piece, for a file of any size: each piece goes
  /// to `take` as it is read, and none is kept.
  void read_rest_into(const std::function<void(std::string_view)>& take, Where where = Where::current());
  /// The bytes, then CR LF.
  void write_line(std::string_view text, Where where = Where::current());
  /// Replaces what the reading file holds before position() with `head`,
  /// keeping every byte from position() on, and closes the channel. The
  /// new file is made whole beside the old one, flushed to the disk, and
  /// only then takes its name; a kill at any moment leaves the old file or
  /// the new one.
  void rewrite(std::string_view head, Where where = Where::current());
  /// Writes `head` and then every byte of the reading file from position()
  /// on into `replacement`, which is then another file's new version, and
  /// closes the channel (Windows replaces no file that is still open).
  FileFault pass_rest_into(FileReplacement& replacement, std::string_view head);
  /// Frees the channel even when the last flush fails, then raises.
  void close(Where where = Where::current());
  /// close() if open; registered to run as the run ends.
  void close_all(Where where = Where::current());
  bool is_open() const { return open_; }
  /// Where the next read starts: bytes of the file delivered or skipped so far.
  std::size_t position() const;

 private:
  enum class Mode { reading, writing };
  static constexpr int end_of_data = -1;

  /// The file open on the channel, as the reading half reads it.
  struct OpenFile final : ByteSource {
    FileSystem* files = nullptr;
    FileHandle handle = 0;
    FileFault read(std::span<char> buffer, std::size_t& got) override { return files->read(handle, buffer, got); }
  };

  void start(std::string_view name, ByteSource& source, Mode mode);
  /// file_, on the file just opened.
  ByteSource& on_file(FileHandle handle);
  void require_files(const Where& where) const;
  void require(Mode mode, const Where& where) const;
  /// Reads the next 512 bytes; false at the physical end.
  bool refill(const Where& where);
  /// The next byte, or end_of_data at the physical end or the first Ctrl-Z.
  int fetch(const Where& where);
  /// Hands back the byte the last fetch gave; it stays in the buffer.
  void push_back(int byte);
  /// Appends bytes up to the next CR or LF to `line`, NUL bytes dropped;
  /// gives that byte, unread, or end_of_data.
  int gather(std::string& line, std::size_t& dropped, const Where& where);
  void put_bytes(std::string_view bytes, const Where& where);
  /// Writes out the buffer, cutting the file first when that is still pending.
  void flush(const Where& where);
  [[noreturn]] void fail_write(FileFault fault, const Where& where);
  void release();

  FileSystem* files_ = nullptr;
  std::string name_;
  bool open_ = false;
  Mode mode_ = Mode::reading;
  OpenFile file_;
  ByteSource* source_ = &file_;  // file_, or the bytes open_read was handed
  std::array<char, buffer_size> buffer_{};
  std::size_t buffer_fill_ = 0;
  std::size_t buffer_pos_ = 0;
  std::size_t fetched_ = 0;  // bytes read from the file since the open
  bool has_data_ = false;
  bool truncate_pending_ = false;
};

/// The error number open_write raises for `fault`; lets a check open a file for
/// writing straight through the FileSystem, which never empties it.
int open_write_error(FileFault fault);
/// The error a replacement that fails once begun raises.
int replacement_error(FileFault fault);

}  // namespace daygem
