// The writing half of the channel.
#include <algorithm>
#include <cstring>

#include "core/errors.h"
#include "textfile/file_replacement.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {}  // namespace

// Collects written lines in the channel's buffer, sends them to the file when it fills or the
// channel closes, and builds new versions of a file being read. write_line goes through put_bytes
// to flush, which reports through fail_write; that closes the channel on a full disk and leaves it
// open after other faults. rewrite and pass_rest_into need a channel reading a real file, and use
// position() as the point from which its bytes are kept.
int replacement_error(FileFault fault) {
  switch (fault) {
    case FileFault::disk_full: return error::disk_full;
    case FileFault::lock_violation: return error::permission_denied;
    default: return error::path_file_access;
  }
}

int open_write_error(FileFault fault) {
  switch (fault) {
    case FileFault::bad_name: return error::bad_file_name;
    case FileFault::dir_missing: return error::path_not_found;
    case FileFault::access_refused: return error::path_file_access;
    case FileFault::lock_violation: return error::permission_denied;
    default: return error::too_many_files;  // no handle, or the entry could not be made
  }
}

// The checks come before the call to the file system, so a refused open touches no file.
void TextFile::open_write(std::string_view name, Where where) {
  if (open_) raise_error(error::file_already_open, where);
  if (name.empty()) raise_error(error::bad_file_name_or_number, where);
  require_files(where);
  FileHandle handle = 0;
  if (FileFault fault = files_->open_write(name, handle); fault != FileFault::none)
    raise_error(open_write_error(fault), where);
  start(name, on_file(handle), Mode::writing);
}

void TextFile::write_line(std::string_view text, Where where) {
  require(Mode::writing, where);
  put_bytes(text, where);
  put_bytes("\r\n", where);
}

void TextFile::put_bytes(std::string_view bytes, const Where& where) {
  while (!bytes.empty()) {
    if (buffer_fill_ == buffer_size) flush(where);  // left full by a failed write
    std::size_t room = std::min(buffer_size - buffer_fill_, bytes.size());
    std::memcpy(buffer_.data() + buffer_fill_, bytes.data(), room);
    buffer_fill_ += room;
    bytes.remove_prefix(room);
    // A line of 600 bytes sends 512 here and leaves 88 in the buffer, to which write_line adds CR
    // LF.
    if (buffer_fill_ == buffer_size) flush(where);
  }
}

void TextFile::flush(const Where& where) {
  if (truncate_pending_) {
    // The flag is cleared only after success, so a flush that follows a failed cut tries it again
    // before writing any bytes.
    if (FileFault fault = files_->truncate(file_.handle); fault != FileFault::none) fail_write(fault, where);
    truncate_pending_ = false;
  }
  if (buffer_fill_ == 0) return;
  std::size_t written = 0;
  FileFault fault = files_->write(file_.handle, std::span<const char>(buffer_.data(), buffer_fill_), written);
  written = std::min(written, buffer_fill_);
  // A short write without a fault is taken as a full disk, so fail_write also closes the channel.
  if (fault == FileFault::none && written < buffer_fill_) fault = FileFault::disk_full;
  // Keep only what did not reach the file, so a later flush does not repeat bytes.
  std::memmove(buffer_.data(), buffer_.data() + written, buffer_fill_ - written);
  buffer_fill_ -= written;
  if (fault != FileFault::none) fail_write(fault, where);
}

void TextFile::fail_write(FileFault fault, const Where& where) {
  int number = replacement_error(fault);
  if (number == error::disk_full) release();
  raise_error(number, where);
}

void TextFile::rewrite(std::string_view head, Where where) {
  require(Mode::reading, where);
  if (source_ != &file_) {
    release();  // bytes in memory have no file to replace
    raise_error(error::bad_file_name_or_number, where);
  }
  const std::size_t rest = position();
  FileReplacement replacement(*files_);
  if (FileFault fault = replacement.begin(name_); fault != FileFault::none) {
    release();
    raise_error(open_write_error(fault), where);
  }
  FileFault fault = replacement.write(head);
  // Copying reads through the open handle, so it has to finish before release().
  if (fault == FileFault::none) fault = replacement.append_from(file_.handle, rest);
  // Windows replaces no file that is still open.
  release();
  // Skipped after a failed write or copy, so an incomplete replacement is never committed.
  if (fault == FileFault::none) fault = replacement.commit(true);
  if (fault != FileFault::none) raise_error(replacement_error(fault), where);
}

// The commit is left to the caller. A call refused by the first check leaves the channel as it
// was; after that the channel is closed even when the copy fails.
FileFault TextFile::pass_rest_into(FileReplacement& replacement, std::string_view head) {
  if (!open_ || mode_ != Mode::reading || source_ != &file_) return FileFault::other;
  FileFault fault = replacement.write(head);
  if (fault == FileFault::none) fault = replacement.append_from(file_.handle, position());
  release();
  return fault;
}

}  // namespace daygem
