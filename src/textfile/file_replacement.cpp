#include "textfile/file_replacement.h"

namespace daygem {

FileFault FileReplacement::begin(std::string_view target) {
  abandon();
  target_ = files_.file_facts(target);
  if (target_.fault != FileFault::none) return target_.fault;
  if (target_.kind != EntryKind::missing && target_.kind != EntryKind::regular) return FileFault::access_refused;
  FileHandle handle = 0;
  if (target_.link_count <= 1) {
    files_.remove_leftovers(target_);
    FileFault fault = files_.create_beside(target_, handle, temporary_);
    if (fault == FileFault::none) {
      handle_ = handle;
      return fault;
    }
    temporary_.clear();
    if (fault != FileFault::access_refused) return fault;
  }
  in_place_ = true;
  if (FileFault fault = files_.create_scratch(handle); fault != FileFault::none) return fault;
  handle_ = handle;
  return FileFault::none;
}

FileFault FileReplacement::write(std::string_view bytes) {
  if (!handle_) return FileFault::other;
  std::size_t written = 0;
  FileFault fault = files_.write(*handle_, bytes, written);
  if (fault == FileFault::none && written < bytes.size()) fault = FileFault::disk_full;
  return fault;
}

FileFault FileReplacement::append_from(FileHandle from, std::uint64_t offset) {
  if (!handle_) return FileFault::other;
  std::uint64_t copied = 0;
  return files_.copy_from(from, offset, *handle_, copied);
}

FileFault FileReplacement::commit(bool durable) {
  if (!handle_) return FileFault::other;
  FileFault fault = in_place_ ? write_in_place(durable) : take_place(durable);
  abandon();
  return fault;
}

FileFault FileReplacement::take_place(bool durable) {
  if (durable) {
    if (FileFault fault = files_.flush(*handle_); fault != FileFault::none) return fault;
  }
  files_.close(*handle_);
  handle_.reset();
  FileFault fault = files_.replace(temporary_, target_.path, durable);
  if (fault == FileFault::none) temporary_.clear();
  return fault;
}

FileFault FileReplacement::write_in_place(bool durable) {
  FileHandle target = 0;
  if (FileFault fault = files_.open_write(target_.path, target); fault != FileFault::none) return fault;
  std::uint64_t copied = 0;
  FileFault fault = files_.truncate(target);
  if (fault == FileFault::none) fault = files_.copy_from(*handle_, 0, target, copied);
  if (fault == FileFault::none && durable) fault = files_.flush(target);
  files_.close(target);
  return fault;
}

void FileReplacement::abandon() {
  if (handle_) files_.close(*handle_);
  handle_.reset();
  if (!temporary_.empty()) files_.remove(temporary_);
  temporary_.clear();
  in_place_ = false;
}

}  // namespace daygem
