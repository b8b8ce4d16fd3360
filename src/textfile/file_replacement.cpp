#include "textfile/file_replacement.h"

#include <cstdio>

#include "text/ascii.h"

namespace daygem {

namespace {

constexpr std::string_view journal_mark = "DAYGEM JOURNAL\r\n";

std::string_view directory_part(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && !is_path_separator(path[end - 1])) --end;
  return path.substr(0, end);
}

std::string journal_beside(const std::string& target) { return target + ".daygem-journal"; }

/// In the current directory, a name of the target's own: two targets of one
/// name in different directories keep apart.
std::string journal_here(const std::string& target) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : target) hash = (hash ^ c) * 16777619u;
  char suffix[9];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(hash));
  return std::string(target.substr(directory_part(target).size())) + ".daygem-journal-" + suffix;
}

/// What a journal starts with: the mark and the target it is for, so that
/// a journal is only ever played onto its own file.
std::string journal_header(const std::string& target) { return std::string(journal_mark) + target + "\r\n"; }

FileFacts new_file(std::string path) {
  FileFacts facts;
  facts.path = std::move(path);
  return facts;
}

/// Whether the file `handle` starts with `expected`.
bool starts_with(FileSystem& files, FileHandle handle, const std::string& expected) {
  std::string head(expected.size(), '\0');
  std::size_t have = 0;
  while (have < head.size()) {
    std::size_t got = 0;
    if (files.read(handle, std::span<char>(head.data() + have, head.size() - have), got) != FileFault::none || got == 0)
      return false;
    have += got;
  }
  return head == expected;
}

/// Writes the bytes of `journal`, past its header, over `target`, and then
/// removes the journal. `touched` tells whether the target may have changed.
FileFault play_journal(FileSystem& files, const std::string& journal, const std::string& target, bool durable,
                       bool& touched) {
  touched = false;
  FileHandle from = 0;
  if (FileFault fault = files.open_read(journal, from); fault != FileFault::none) return fault;
  FileHandle to = 0;
  FileFault fault = files.open_write(target, to);
  if (fault == FileFault::none) {
    std::uint64_t copied = 0;
    touched = true;
    fault = files.truncate(to);
    if (fault == FileFault::none) fault = files.copy_from(from, journal_header(target).size(), to, copied);
    if (fault == FileFault::none && durable) fault = files.flush(to);
    files.close(to);
  }
  files.close(from);
  if (fault == FileFault::none) fault = files.remove(journal);
  return fault;
}

}  // namespace

FileFault FileReplacement::begin(std::string_view target) { return begin(files_.file_facts(target)); }

FileFault FileReplacement::begin(const FileFacts& target) {
  abandon();
  target_ = target;
  if (target_.fault != FileFault::none) return target_.fault;
  if (target_.kind != EntryKind::missing && target_.kind != EntryKind::regular) return FileFault::access_refused;
  files_.remove_leftovers(target_);
  if (target_.link_count <= 1) {
    FileHandle handle = 0;
    FileFault fault = files_.create_beside(target_, handle, temporary_);
    if (fault == FileFault::none) {
      handle_ = handle;
      return fault;
    }
    temporary_.clear();
    if (fault != FileFault::access_refused) return fault;
  }
  return begin_journal();
}

FileFault FileReplacement::begin_journal() {
  // Beside the target, as a new file of its own (its owner needs no keeping);
  // where that directory takes no new file, here.
  FileHandle handle = 0;
  journal_ = journal_beside(target_.path);
  FileFault fault = files_.create_beside(new_file(target_.path), handle, temporary_);
  if (fault == FileFault::access_refused) {
    journal_ = journal_here(target_.path);
    files_.remove_leftovers(new_file(journal_));
    fault = files_.create_beside(new_file(journal_), handle, temporary_);
  }
  if (fault != FileFault::none) {
    temporary_.clear();
    journal_.clear();
    return fault;
  }
  handle_ = handle;
  return write(journal_header(target_.path));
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
  FileFault fault = journal_.empty() ? take_place(durable) : write_in_place(durable);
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
  // The journal is whole before a byte of the target changes: from then on a
  // kill leaves what the next run's finish_rewrite() completes.
  if (durable) {
    if (FileFault fault = files_.flush(*handle_); fault != FileFault::none) return fault;
  }
  files_.close(*handle_);
  handle_.reset();
  if (FileFault fault = files_.replace(temporary_, journal_, durable); fault != FileFault::none) return fault;
  temporary_.clear();
  // A failure that may have changed the target leaves the journal for the
  // next run to finish.
  bool touched = false;
  FileFault fault = play_journal(files_, journal_, target_.path, durable, touched);
  if (fault != FileFault::none && !touched) files_.remove(journal_);
  return fault;
}

FileFault FileReplacement::prepare(bool durable) {
  if (!handle_) return FileFault::other;
  // Kept open until its rename: the lock on it keeps another run's clean-up away.
  if (durable) {
    if (FileFault fault = files_.flush(*handle_); fault != FileFault::none) return fault;
  }
  prepared_ = true;
  return FileFault::none;
}

std::optional<FileReplacement::Rename> FileReplacement::pending_rename() const {
  if (!prepared_ || named_ || temporary_.empty()) return std::nullopt;
  return Rename{temporary_, journal_.empty() ? target_.path : journal_};
}

FileFault FileReplacement::take_name(bool durable) {
  std::optional<Rename> rename = pending_rename();
  if (!rename) return FileFault::other;
  // Closed first: Windows renames no file that is still open.
  files_.close(*handle_);
  handle_.reset();
  FileFault fault = files_.replace(rename->from, rename->to, durable);
  if (fault == FileFault::none) {
    temporary_.clear();
    named_ = true;
  }
  return fault;
}

FileFault FileReplacement::finish(bool durable) {
  FileFault fault = named_ ? FileFault::none : FileFault::other;
  if (named_ && !journal_.empty()) {
    bool touched = false;
    fault = play_journal(files_, journal_, target_.path, durable, touched);
    if (fault != FileFault::none && !touched) files_.remove(journal_);
  }
  abandon();
  return fault;
}

void FileReplacement::abandon() {
  prepared_ = false;
  named_ = false;
  if (handle_) files_.close(*handle_);
  handle_.reset();
  if (!temporary_.empty()) files_.remove(temporary_);
  temporary_.clear();
  journal_.clear();
}

std::vector<std::string> journal_names(const std::string& target) {
  return {journal_beside(target), journal_here(target)};
}

std::optional<std::string> unfinished_rewrite(FileSystem& files, const FileFacts& target) {
  if (target.fault != FileFault::none || target.kind != EntryKind::regular) return std::nullopt;
  for (const std::string& journal : {journal_beside(target.path), journal_here(target.path)}) {
    // The program's own names, made as written: a missing one costs no listing.
    FileFacts facts = files.file_facts_as_written(journal);
    if (facts.kind != EntryKind::regular || !facts.link_target.empty()) continue;
    FileHandle handle = 0;
    if (files.open_read(journal, handle) != FileFault::none) continue;
    bool ours = starts_with(files, handle, journal_header(target.path));
    files.close(handle);
    if (ours) return journal;
  }
  return std::nullopt;
}

bool finish_rewrite(FileSystem& files, std::string_view target) {
  return finish_rewrite(files, files.file_facts(target));
}

bool finish_rewrite(FileSystem& files, const FileFacts& target) {
  std::optional<std::string> journal = unfinished_rewrite(files, target);
  bool touched = false;
  return !journal || play_journal(files, *journal, target.path, true, touched) == FileFault::none;
}

}  // namespace daygem
