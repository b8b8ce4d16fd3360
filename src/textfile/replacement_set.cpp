#include "textfile/replacement_set.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/leftover_names.h"
#include "platform/whole_file.h"
#include "text/ascii.h"

namespace daygem {

namespace {

constexpr std::string_view set_mark = "DAYGEM SET\r\n";
constexpr std::string_view line_end = "\r\n";
/// No set of the program's own comes near it: what is larger is not read.
constexpr std::size_t largest_journal = std::size_t{64} * 1024;

FileFacts new_file(std::string path) {
  FileFacts facts;
  facts.path = std::move(path);
  return facts;
}

/// Whether `from` is a new version create_beside() made for `name`.
bool made_beside(std::string_view from, const std::string& name) {
  if (from.size() <= name.size() + leftover_mark.size() || !from.starts_with(name)) return false;
  std::string_view rest = from.substr(name.size());
  if (!rest.starts_with(leftover_mark)) return false;
  return std::none_of(rest.begin(), rest.end(), [](char c) { return is_path_separator(c); });
}

/// Whether the rename `from` -> `to` is one a set of `targets` makes: a new
/// version onto its target, or onto the target's journal.
bool set_rename(const std::vector<std::string>& targets, std::string_view from, std::string_view to) {
  for (const std::string& target : targets) {
    if (to == target) return made_beside(from, target);
    for (const std::string& journal : journal_names(target))
      if (to == journal) return made_beside(from, target) || made_beside(from, journal);
  }
  return false;
}

/// The whole file `name`, when it is no larger than largest_journal.
std::optional<std::string> read_small(FileSystem& files, const std::string& name) {
  WholeFile file = read_whole_file(files, name, largest_journal);
  if (!file.whole()) return std::nullopt;
  return std::move(file.bytes);
}

/// The lines of `text`, each ended by CR LF; nothing when the last is cut short.
std::optional<std::vector<std::string>> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(line_end);
    if (end == std::string_view::npos) return std::nullopt;
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end + line_end.size());
  }
  return lines;
}

/// Why the file `facts` tells of is not a journal this run may play; empty when it may.
std::string not_own(FileSystem& files, const FileFacts& facts) {
  using Why = StrangeJournal::Why;
  const std::optional<Why> why = strangeness(files, facts);
  if (!why) return "";
  if (*why == Why::other_owner)
    return "it belongs to user " + files.user_name(facts.owner) + ", neither the user the run runs as nor root";
  if (*why == Why::other_names) return "it has other names";
  return "it is not a regular file";
}

}  // namespace

std::vector<std::string> set_journal_names(const std::string& display) { return own_names(display, ".daygem-set"); }

void ReplacementSet::add(std::unique_ptr<FileReplacement> member) { members_.push_back(std::move(member)); }

std::string ReplacementSet::write_journal() {
  std::string text = std::string(set_mark) + members_.front()->target() + std::string(line_end);
  for (const auto& member : members_) {
    const std::optional<FileReplacement::Rename> rename = member->pending_rename();
    if (!rename) return "";
    text += rename->from + std::string(line_end) + rename->to + std::string(line_end);
  }
  for (const std::string& name : set_journal_names(members_.front()->target())) {
    files_.remove_leftovers(new_file(name));
    FileHandle handle = 0;
    std::string temporary;
    FileFault fault = files_.create_beside(new_file(name), handle, temporary);
    // Where the display file's directory takes no new file, here.
    if (fault == FileFault::access_refused) continue;
    if (fault != FileFault::none) return "";
    std::size_t written = 0;
    fault = files_.write(handle, text, written);
    if (fault == FileFault::none && written < text.size()) fault = FileFault::disk_full;
    if (fault == FileFault::none) fault = files_.flush(handle);
    files_.close(handle);
    if (fault == FileFault::none) fault = files_.replace(temporary, name, true);
    if (fault == FileFault::none) return name;
    files_.remove(temporary);
    return "";
  }
  return "";
}

std::vector<FileFault> ReplacementSet::commit() {
  std::vector<FileFault> faults(members_.size(), FileFault::none);
  if (members_.empty()) return faults;
  // Without its journal the set still lands whole but for a kill between two renames.
  const std::string journal = members_.size() > 1 ? write_journal() : "";
  // One rename after another: only the last waits for the disk, and it
  // flushes the directory the others share.
  for (std::size_t i = 0; i < members_.size(); ++i) {
    faults[i] = members_[i]->take_name(i + 1 == members_.size());
    if (i == 0 && faults[0] != FileFault::none) {
      std::fill(faults.begin() + 1, faults.end(), FileFault::other);
      break;
    }
  }
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (faults[i] == FileFault::none)
      faults[i] = members_[i]->finish(true);
    else
      members_[i]->abandon();
  }
  if (!journal.empty()) files_.remove(journal);
  members_.clear();
  return faults;
}

void ReplacementSet::abandon() {
  for (const auto& member : members_) member->abandon();
  members_.clear();
}

std::optional<std::string> unfinished_set(FileSystem& files, const std::string& display) {
  for (const std::string& name : set_journal_names(display)) {
    const FileFacts facts = files.file_facts_as_written(name);
    if (facts.kind != EntryKind::missing && not_own(files, facts).empty()) return name;
  }
  return std::nullopt;
}

std::optional<ForeignJournal> foreign_set_journal(FileSystem& files, const std::string& display) {
  for (const std::string& name : set_journal_names(display)) {
    const FileFacts facts = files.file_facts_as_written(name);
    if (facts.kind == EntryKind::missing) continue;
    if (std::string why = not_own(files, facts); !why.empty()) return ForeignJournal{name, why};
  }
  return std::nullopt;
}

void finish_set(FileSystem& files, const std::vector<std::string>& targets) {
  if (targets.empty()) return;
  for (const std::string& name : set_journal_names(targets.front())) {
    // The program's own names, made as written: a missing one costs no listing.
    const FileFacts facts = files.file_facts_as_written(name);
    if (facts.kind == EntryKind::missing || !not_own(files, facts).empty()) continue;
    const std::optional<std::string> text = read_small(files, name);
    const std::optional<std::vector<std::string>> lines = text ? lines_of(*text) : std::nullopt;
    if (!lines || lines->empty() || text->substr(0, set_mark.size()) != set_mark) continue;
    if (lines->size() < 2 || (*lines)[1] != targets.front() || lines->size() % 2 != 0) continue;
    // A rename already made left no new version under its own name.
    for (std::size_t i = 2; i + 1 < lines->size(); i += 2) {
      const std::string& from = (*lines)[i];
      const std::string& to = (*lines)[i + 1];
      if (!set_rename(targets, from, to)) continue;
      const FileFacts pending = files.file_facts_as_written(from);
      if (pending.kind == EntryKind::regular && pending.link_target.empty()) files.replace(from, to, true);
    }
    break;
  }
  bool whole = true;
  for (const std::string& target : targets) whole = finish_rewrite(files, target) && whole;
  // Kept while a rewrite is unfinished: the next run finishes it first.
  if (!whole) return;
  for (const std::string& name : set_journal_names(targets.front())) {
    const FileFacts facts = files.file_facts_as_written(name);
    if (facts.kind != EntryKind::missing && not_own(files, facts).empty()) files.remove(name);
  }
}

}  // namespace daygem
