// A lock on one file, held for a scope.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace daygem {

/// Waits until no other program holds `name`, then holds it until destroyed.
/// A file that can't be locked (missing, a FIFO) is simply not held: what
/// it means for the run is for the file's own reader to say.
class FileLock {
 public:
  FileLock(FileSystem& files, std::string_view name, int wait_seconds = 24 * 60 * 60) : files_(files) {
    held_ = files_.lock(name, handle_, wait_seconds) == FileFault::none;
  }
  ~FileLock() {
    if (held_) files_.close(handle_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool held() const { return held_; }

 private:
  FileSystem& files_;
  FileHandle handle_ = 0;
  bool held_ = false;
};

}  // namespace daygem
