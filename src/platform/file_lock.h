// A lock on one file or directory, held for a scope.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace daygem {

/// What lock() or lock_directory() took, held until destroyed. A file that
/// can't be locked (missing, a FIFO) is simply not held: what it means for
/// the run is for the file's own reader to say.
class FileLock {
 public:
  explicit FileLock(FileSystem& files) : files_(files) {}
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// Each gives what the file system's call gave; a lock already held is kept.
  FileFault lock(std::string_view name, int wait_seconds) {
    return held_ ? FileFault::none : taken(files_.lock(name, handle_, wait_seconds));
  }
  FileFault lock_directory(const FileFacts& target, int wait_seconds) {
    return held_ ? FileFault::none : taken(files_.lock_directory(target, handle_, wait_seconds));
  }
  bool held() const { return held_; }
  void release() {
    if (held_) files_.close(handle_);
    held_ = false;
  }

 private:
  FileFault taken(FileFault fault) {
    held_ = fault == FileFault::none;
    return fault;
  }

  FileSystem& files_;
  FileHandle handle_ = 0;
  bool held_ = false;
};

}  // namespace daygem
