// A run's turn on a file or a directory, held for a scope.
#pragma once

#include <chrono>
#include <optional>

#include "platform/platform.h"

namespace daygem {

/// What take() took, held until destroyed. A turn that can't be taken for
/// any reason but another run's (a missing directory, a FIFO) is simply
/// not held: what it means for the run is for the file's own reader to say.
class FileLock {
 public:
  explicit FileLock(FileSystem& files) : files_(files) {}
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// Gives what the file system's take_turn gave; a turn already held is kept.
  FileFault take(TurnOn on, const FileFacts& target, std::chrono::milliseconds& wait,
                 std::optional<ForeignLock>& foreign) {
    if (held_) return FileFault::none;
    FileFault fault = files_.take_turn(on, target, handle_, wait, foreign);
    held_ = fault == FileFault::none;
    return fault;
  }
  bool held() const { return held_; }
  void release() {
    if (held_) files_.close(handle_);
    held_ = false;
  }

 private:
  FileSystem& files_;
  FileHandle handle_ = 0;
  bool held_ = false;
};

}  // namespace daygem
