#include "textfile/file_replacement.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "text/ascii.h"

namespace daygem {

namespace {

constexpr std::string_view journal_mark = "DAYGEM JOURNAL\r\n";

std::string_view directory_part(std::string_view path) {
  std::size_t end = path.size();
  while (end > 0 && !is_path_separator(path[end - 1])) --end;
  return path.substr(0, end);
}

constexpr std::string_view journal_suffix = ".daygem-journal";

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

}  // namespace

std::vector<std::string> own_names(const std::string& target, std::string_view mark) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : target) hash = (hash ^ c) * 16777619u;
  char suffix[10];
  std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(hash));
  return {target + std::string(mark), target.substr(directory_part(target).size()) + std::string(mark) + suffix};
}

std::optional<StrangeJournal::Why> strangeness(FileSystem& files, const FileFacts& facts) {
  using Why = StrangeJournal::Why;
  if (!facts.link_target.empty() || facts.refused_link) return Why::link;
  if (facts.kind != EntryKind::regular) return Why::not_a_file;
  if (facts.owner != files.running_user() && facts.owner != 0) return Why::other_owner;
  if (facts.link_count != 1) return Why::other_names;
  return std::nullopt;
}

namespace {

/// Whether the name holds nothing at all.
bool is_free(const FileFacts& facts) {
  return facts.fault == FileFault::none && facts.kind == EntryKind::missing && facts.link_target.empty();
}

/// Whether the journal the name holds, one of the run's own, is for `target`.
bool names_target(FileSystem& files, const FileFacts& journal, const std::string& target) {
  FileHandle handle = 0;
  if (files.open_examined(journal, false, handle) != FileFault::none) return false;
  bool ours = starts_with(files, handle, journal_header(target));
  files.close(handle);
  return ours;
}

/// Whether the run may put its journal in the name `journal`: nothing is
/// there, or a file of its own that it may replace.
bool journal_may_go(FileSystem& files, const std::string& journal) {
  FileFacts facts = files.file_facts_as_written(journal);
  return is_free(facts) || (facts.fault == FileFault::none && !strangeness(files, facts));
}

/// Removes the journal, while its name still holds it.
FileFault remove_journal(FileSystem& files, const FileFacts& journal) {
  FileFacts now = files.file_facts_as_written(journal.path);
  if (now.identity != journal.identity || strangeness(files, now)) return FileFault::access_refused;
  return files.remove(journal.path);
}

/// Writes the bytes of `journal`, past its header, over `target`, and then
/// removes the journal. `touched` tells whether the target may have changed.
/// Both are opened as the facts tell of them: a name that leads elsewhere
/// now is left alone.
FileFault play_journal(FileSystem& files, const FileFacts& journal, const FileFacts& target, bool durable,
                       bool& touched) {
  touched = false;
  if (strangeness(files, journal)) return FileFault::access_refused;
  FileHandle from = 0;
  if (FileFault fault = files.open_examined(journal, false, from); fault != FileFault::none) return fault;
  const std::string header = journal_header(target.path);
  if (!starts_with(files, from, header)) {
    files.close(from);
    return FileFault::access_refused;
  }
  FileHandle to = 0;
  FileFault fault = files.open_examined(target, true, to);
  if (fault == FileFault::none) {
    std::uint64_t copied = 0;
    touched = true;
    fault = files.truncate(to);
    if (fault == FileFault::none) fault = files.copy_from(from, header.size(), to, copied);
    if (fault == FileFault::none && durable) fault = files.flush(to);
    files.close(to);
  }
  files.close(from);
  if (fault == FileFault::none) fault = remove_journal(files, journal);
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
    FileFault fault = begin_beside();
    if (fault != FileFault::access_refused) return fault;
  }
  FileFault fault = begin_journal();
  // No place for a journal: the other names keep the old bytes, which beats
  // no screen at all.
  if (fault == FileFault::access_refused && !handle_ && target_.link_count > 1) fault = begin_beside();
  return fault;
}

FileFault FileReplacement::begin_beside() {
  FileHandle handle = 0;
  FileFault fault = files_.create_beside(target_, handle, temporary_);
  if (fault == FileFault::none)
    handle_ = handle;
  else
    temporary_.clear();
  return fault;
}

FileFault FileReplacement::begin_journal() {
  // Beside the target, as a new file of its own (its owner needs no keeping);
  // where that directory takes no new file, or something not of the run's
  // own holds the name, here.
  FileFault fault = FileFault::access_refused;
  for (const std::string& journal : journal_names(target_.path)) {
    if (!journal_may_go(files_, journal)) continue;
    const bool beside = journal == journal_names(target_.path).front();
    if (!beside) files_.remove_leftovers(new_file(journal));
    FileHandle handle = 0;
    fault = files_.create_beside(new_file(beside ? target_.path : journal), handle, temporary_);
    if (fault == FileFault::none) {
      journal_ = journal;
      handle_ = handle;
      return write(journal_header(target_.path));
    }
    temporary_.clear();
    if (fault != FileFault::access_refused) return fault;
  }
  return fault;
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
  // Whatever took the journal's name since begin() is not the run's to replace.
  if (!journal_may_go(files_, journal_)) return FileFault::access_refused;
  if (FileFault fault = files_.replace(temporary_, journal_, durable); fault != FileFault::none) return fault;
  temporary_.clear();
  const FileFacts journal = files_.file_facts_as_written(journal_);
  // A failure that may have changed the target leaves the journal for the
  // next run to finish.
  bool touched = false;
  FileFault fault = play_journal(files_, journal, target_, durable, touched);
  if (fault != FileFault::none && !touched) remove_journal(files_, journal);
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
  // Whatever took the journal's name since begin() is not the run's to replace.
  if (!journal_.empty() && !journal_may_go(files_, journal_)) return FileFault::access_refused;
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
    const FileFacts journal = files_.file_facts_as_written(journal_);
    bool touched = false;
    fault = play_journal(files_, journal, target_, durable, touched);
    if (fault != FileFault::none && !touched) remove_journal(files_, journal);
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

std::vector<std::string> journal_names(const std::string& target) { return own_names(target, journal_suffix); }

std::optional<std::string> unfinished_rewrite(FileSystem& files, const FileFacts& target) {
  if (target.fault != FileFault::none || target.kind != EntryKind::regular) return std::nullopt;
  for (const std::string& journal : journal_names(target.path)) {
    // The program's own names, made as written: a missing one costs no listing.
    FileFacts facts = files.file_facts_as_written(journal);
    if (is_free(facts) || facts.fault != FileFault::none || strangeness(files, facts)) continue;
    if (names_target(files, facts, target.path)) return journal;
  }
  return std::nullopt;
}

std::vector<StrangeJournal> strange_journals(FileSystem& files, const FileFacts& target) {
  std::vector<StrangeJournal> strange;
  if (target.fault != FileFault::none || target.path.empty()) return strange;
  for (const std::string& journal : journal_names(target.path)) {
    FileFacts facts = files.file_facts_as_written(journal);
    // A name that could not be looked at is nothing to report here.
    if (is_free(facts) || (facts.fault != FileFault::none && !facts.refused_link)) continue;
    std::optional<StrangeJournal::Why> why = strangeness(files, facts);
    if (!why && facts.fault == FileFault::none && !names_target(files, facts, target.path))
      why = StrangeJournal::Why::other_target;
    if (!why) continue;
    const std::uint32_t owner = why == StrangeJournal::Why::link ? facts.link_owner : facts.owner;
    strange.push_back({journal, *why, std::move(facts), owner});
  }
  return strange;
}

bool finish_rewrite(FileSystem& files, std::string_view target) {
  return finish_rewrite(files, files.file_facts(target));
}

bool finish_rewrite(FileSystem& files, const FileFacts& target) {
  std::optional<std::string> journal = unfinished_rewrite(files, target);
  bool touched = false;
  return !journal ||
         play_journal(files, files.file_facts_as_written(*journal), target, true, touched) == FileFault::none;
}

}  // namespace daygem
