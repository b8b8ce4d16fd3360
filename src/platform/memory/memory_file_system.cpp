// The in-memory disk: files in a map, links, specials, and faults on
// request. What names stand for is in memory_file_facts.cpp.
#include <algorithm>
#include <cstring>

#include "platform/memory/memory_names.h"
#include "platform/memory/memory_platform.h"

namespace daygem {

using namespace memory;

// Requests queue up, and step() uses each one once, so two equal calls make two matching
// operations fail.
void MemoryFileSystem::fail_next(Op op, FileFault fault, std::string name) {
  failures_.push_back({op, fault, std::move(name)});
}

// Operations call this before they change any stored bytes, so a kill or a fault leaves the files
// as they were before that operation. After a kill, nothing more is counted or recorded.
std::optional<FileFault> MemoryFileSystem::step(Op op, std::string_view name) {
  if (killed_) return FileFault::other;
  ++operations;
  operation_kinds.push_back(op);
  operation_names.emplace_back(name);
  // The count has already gone up, so kill_at = 1 stops the very first operation, and that
  // operation is still in the records. A kill wins over a fault set for the same count.
  if (kill_at && operations == *kill_at) {
    killed_ = true;
    throw Killed{};
  }
  if (fail_at && operations == fail_at->operation) return fail_at->fault;
  // The oldest matching request wins. One that fail_at forestalled above stays queued for a later
  // operation.
  for (auto it = failures_.begin(); it != failures_.end(); ++it) {
    if (it->op == op && (it->name.empty() || same_name(it->name, name))) {
      FileFault fault = it->fault;
      failures_.erase(it);
      return fault;
    }
  }
  return std::nullopt;
}

// Follows links on the whole name, not on its directory part. The limit of 40 hops ends a circle
// such as "A" to "B" to "A"; the name reached by then is the result.
std::string MemoryFileSystem::follow_links(std::string_view name) const {
  std::string path(name);
  for (int hops = 0; hops < 40; ++hops) {
    auto link = std::find_if(links.begin(), links.end(),
                             [&](const auto& entry) { return same_name(entry.first, path); });
    if (link == links.end()) break;
    path = link->second;
  }
  return path;
}

// Symbolic links come first, then hard links, then the match without regard to case. The result is
// the key as `files` spells it, so files.at() takes it: "a.txt" gives "A.TXT" when that is stored.
std::string MemoryFileSystem::stored_name(std::string_view name) const {
  std::string path = follow_links(name);
  for (const auto& [alias, stored] : hard_links)
    if (same_name(alias, path)) path = stored;
  for (const auto& [stored, bytes] : files)
    if (same_name(stored, path)) return stored;
  return "";
}

std::string* MemoryFileSystem::find(std::string_view name) {
  std::string stored = stored_name(name);
  return stored.empty() ? nullptr : &files.at(stored);
}

bool MemoryFileSystem::is_locked(std::string_view name) const {
  std::string stored = stored_name(name);
  // A turn on a directory or an identity has no stored file, so its place is compared as given.
  if (stored.empty()) stored = name;
  return std::any_of(open_.begin(), open_.end(),
                     [&](const auto& entry) { return entry.second.lock && same_name(entry.second.name, stored); });
}

// A name that ends in a separator counts as a directory even if nothing is there, which makes the
// opens refuse it. names_directory() is the stricter test that looks for something below.
bool MemoryFileSystem::is_directory(std::string_view name) const {
  if (name.empty() || is_path_separator(name.back())) return true;
  return std::any_of(directories.begin(), directories.end(), [&](const std::string& dir) {
    return same_name(dir, name) || same_name(dir.substr(0, dir.size() - 1), name);
  });
}

bool MemoryFileSystem::is_device(std::string_view name) const {
  std::string path = follow_links(name);
  return std::any_of(specials.begin(), specials.end(), [&](const auto& entry) { return same_name(entry.first, path); });
}

// Handles count upwards and are not used again, so a closed handle cannot come to mean a later
// file.
FileHandle MemoryFileSystem::add(std::string name, bool lock) {
  FileHandle handle = next_handle_++;
  Open& open = open_[handle];
  open.name = std::move(name);
  open.lock = lock;
  return handle;
}

// files.at() throws when the name is not a key, so an open file's name has to follow its file;
// replace() sees to that.
std::string& MemoryFileSystem::bytes_of(Open& open) { return open.name.empty() ? open.scratch : files.at(open.name); }

FileFault MemoryFileSystem::open_read(std::string_view name, FileHandle& handle) {
  if (auto fault = step(Op::open_read, name)) return *fault;
  if (is_directory(name) || is_device(name)) return FileFault::access_refused;
  std::string stored = stored_name(name);
  if (stored.empty()) return FileFault::file_missing;
  handle = add(stored);
  return FileFault::none;
}

// An existing file keeps its bytes and is written from the start, so a shorter text leaves the old
// tail unless truncate() comes first.
FileFault MemoryFileSystem::open_write(std::string_view name, FileHandle& handle) {
  if (auto fault = step(Op::open_write, name)) return *fault;
  if (is_directory(name) || is_device(name)) return FileFault::access_refused;
  std::string stored = stored_name(name);
  if (stored.empty()) {
    // The new file appears where the links lead, and that directory decides whether it may be
    // created.
    stored = follow_links(name);
    if (in_list(read_only_directories, directory_of(stored))) return FileFault::access_refused;
    files[stored];
  }
  handle = add(stored);
  return FileFault::none;
}

FileFault MemoryFileSystem::open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) {
  if (auto fault = step(Op::open_examined, facts.path)) return *fault;
  if (facts.fault != FileFault::none) return facts.fault;
  if (facts.kind == EntryKind::missing) return FileFault::file_missing;
  // The path already had its links followed when it was examined, so a link found there now has
  // come since. Identity, link count and owner must also be unchanged before a handle is given.
  const FileFacts now = facts_of(facts.path);
  if (now.kind == EntryKind::missing) return FileFault::file_missing;
  // A link in the name's place is not followed, nor is what is not the file looked at.
  if (facts.kind != EntryKind::regular || now.kind != EntryKind::regular || !now.link_target.empty() ||
      now.refused_link || now.identity != facts.identity || now.link_count != facts.link_count ||
      now.owner != facts.owner)
    return FileFault::access_refused;
  (void)for_writing;
  handle = add(stored_name(facts.path));
  return FileFault::none;
}

// The end of the file is `got` = 0 without a fault: 10 bytes read through a buffer of 4 come as 4,
// 4, 2 and 0.
FileFault MemoryFileSystem::read(FileHandle handle, std::span<char> buffer, std::size_t& got) {
  got = 0;
  Open& open = open_.at(handle);
  if (auto fault = step(Op::read, open.name)) return *fault;
  ++reads;
  const std::string& bytes = bytes_of(open);
  // The position can lie past the end after another handle truncated the file; without this test
  // the subtraction would wrap round.
  if (open.position < bytes.size()) {
    got = std::min(buffer.size(), bytes.size() - open.position);
    std::memcpy(buffer.data(), bytes.data() + open.position, got);
    open.position += got;
  }
  return FileFault::none;
}

// Writes what fits and reports the rest as disk_full: with disk_space at 5, a write of 8 bytes
// stores 5, sets `written` to 5 and leaves no space. Overwritten bytes use up space too, and
// truncate() gives none back.
FileFault MemoryFileSystem::put(Open& open, std::string_view bytes, std::size_t& written) {
  std::size_t room = bytes.size();
  if (disk_space) room = std::min(room, *disk_space);
  std::string& file = bytes_of(open);
  if (file.size() < open.position + room) file.resize(open.position + room);
  std::memcpy(file.data() + open.position, bytes.data(), room);
  open.position += room;
  written = room;
  if (disk_space) *disk_space -= room;
  return room < bytes.size() ? FileFault::disk_full : FileFault::none;
}

FileFault MemoryFileSystem::write(FileHandle handle, std::span<const char> bytes, std::size_t& written) {
  // Set before the fault check, so a failed write reports no bytes.
  written = 0;
  Open& open = open_.at(handle);
  if (auto fault = step(Op::write, open.name)) return *fault;
  ++writes;
  return put(open, std::string_view(bytes.data(), bytes.size()), written);
}

FileFault MemoryFileSystem::truncate(FileHandle handle) {
  Open& open = open_.at(handle);
  if (auto fault = step(Op::truncate, open.name)) return *fault;
  bytes_of(open).clear();
  open.position = 0;
  return FileFault::none;
}

// Also ends a turn, since a turn is an open entry with its lock set. It does not go through
// step(), so it works after a kill as well.
void MemoryFileSystem::close(FileHandle handle) { open_.erase(handle); }

FileFault MemoryFileSystem::create_beside(const FileFacts& target, FileHandle& handle, std::string& name) {
  if (auto fault = step(Op::create_beside, target.path)) return *fault;
  if (in_list(read_only_directories, directory_of(target.path))) return FileFault::access_refused;
  // The running number keeps the names apart: "A.TXT.daygem-1", then "A.TXT.daygem-2". The path
  // has its links followed, so the new file lies beside the real one.
  name = target.path + leftover_mark + std::to_string(next_temporary_++);
  files[name];
  // A replacement keeps the owner; a new file is the running user's.
  if (std::uint32_t owner = target.kind == EntryKind::regular ? target.owner : user; owner != 0) owners[name] = owner;
  handle = add(name);
  return FileFault::none;
}

void MemoryFileSystem::remove_leftovers(const FileFacts& target) {
  if (step(Op::remove_leftovers, target.path)) return;
  // The mark and the number create_beside gave, nothing more: a journal stays.
  std::string mark = target.path + leftover_mark;
  std::erase_if(files, [&](const auto& entry) {
    // The min() keeps substr() from throwing on names shorter than the mark. "A.TXT.daygem-3"
    // goes, while "A.TXT.daygem-3.x" fails the digit test and stays.
    std::string_view rest = std::string_view(entry.first).substr(std::min(mark.size(), entry.first.size()));
    return entry.first.size() > mark.size() && same_name(entry.first.substr(0, mark.size()), mark) &&
           std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
  });
}

// Copies from `offset` to the source's end, at the target's position; the source's own position is
// neither used nor moved. From 10 bytes, offset 6 copies 4. On a full disk `copied` still tells
// how much arrived.
FileFault MemoryFileSystem::copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) {
  copied = 0;
  Open& source = open_.at(from);
  Open& target = open_.at(to);
  if (auto fault = step(Op::copy_from, target.name)) return *fault;
  // A copy, because both handles may be on one file, whose bytes put() may move as it grows them.
  const std::string bytes = bytes_of(source);
  if (offset >= bytes.size()) return FileFault::none;
  std::size_t written = 0;
  FileFault fault = put(target, std::string_view(bytes).substr(offset), written);
  copied = written;
  return fault;
}

FileFault MemoryFileSystem::flush(FileHandle handle) {
  Open& open = open_.at(handle);
  if (auto fault = step(Op::flush, open.name)) return *fault;
  flushed.push_back(open.name);
  return FileFault::none;
}

FileFault MemoryFileSystem::replace(std::string_view from, std::string_view to, bool durable) {
  if (auto fault = step(Op::replace, to)) return *fault;
  std::string source = stored_name(from);
  if (source.empty()) return FileFault::file_missing;
  // Both spellings are asked, since a directory known only by the files below it is found just
  // with the separator.
  if (names_directory(to) || names_directory(std::string(to) + "\\")) return FileFault::access_refused;
  // The name itself takes the new file: as a rename does, it stops being a
  // link of any kind.
  std::erase_if(links, [&](const auto& entry) { return same_name(entry.first, to); });
  std::erase_if(hard_links, [&](const auto& entry) { return same_name(entry.first, to); });
  // An existing file keeps its spelling as the key: replacing "a.txt" where "A.TXT" is stored puts
  // the new bytes under "A.TXT", not in a second entry.
  std::string target(to);
  for (const auto& [stored, bytes] : files)
    if (same_name(stored, to)) target = stored;
  // Other names of the old file keep the old bytes.
  if (files.count(target) > 0) {
    std::string old_file = target + " (replaced)";
    for (auto& [alias, stored] : hard_links)
      if (stored == target) stored = old_file;
    // The old bytes are kept under the made-up name only if a hard link now points there;
    // otherwise they are dropped.
    if (std::any_of(hard_links.begin(), hard_links.end(), [&](const auto& entry) { return entry.second == old_file; }))
      files[old_file] = files[target];
  }
  std::string bytes = std::move(files.at(source));
  files.erase(source);
  files[target] = std::move(bytes);
  // The owner comes with the new file: the target's old entry goes first, then the source's moves
  // over. A source without an entry leaves the target to user 0.
  std::erase_if(owners, [&](const auto& entry) { return same_name(entry.first, to); });
  if (auto owner = find_name(owners, source); owner != owners.end()) {
    const std::uint32_t moved = owner->second;
    owners.erase(owner);
    owners[target] = moved;
  }
  // Handles open on the source go on under its new name; under the old one bytes_of() would throw.
  for (auto& [handle, open] : open_)
    if (open.name == source) open.name = target;
  replaced.push_back(target + (durable ? "+" : ""));
  return FileFault::none;
}

FileFault MemoryFileSystem::remove(std::string_view name) {
  if (auto fault = step(Op::remove, name)) return *fault;
  std::string stored = stored_name(name);
  if (stored.empty()) return FileFault::file_missing;
  files.erase(stored);
  return FileFault::none;
}

// On true the whole wait is used up. On false `wait` holds what is left: with holders that let go
// after 200 ms, a wait of 500 becomes 300 and the holder is removed, while a wait of 100 becomes 0
// and fails.
bool MemoryFileSystem::held_through(std::string_view name, std::chrono::milliseconds& wait) {
  lock_waits.push_back(static_cast<int>(wait.count()));
  auto holder = std::find_if(held_elsewhere.begin(), held_elsewhere.end(),
                             [&](const std::string& held) { return same_name(held, name); });
  if (holder == held_elsewhere.end()) return false;
  if (!holders_let_go_in_wait || wait <= std::chrono::milliseconds(0) || wait < let_go_after) {
    wait = std::chrono::milliseconds(0);
    return true;
  }
  wait -= let_go_after;
  held_elsewhere.erase(holder);
  return false;
}

// Gives the key that held_elsewhere, foreign_locks and is_locked() compare. A file's place is its
// stored name, so its links and other spellings share one turn; the identity prefix sets those
// places apart.
std::string MemoryFileSystem::turn_place(TurnOn on, const FileFacts& target) const {
  switch (on) {
    case TurnOn::file: {
      std::string stored = stored_name(target.path);
      return stored.empty() ? target.path : stored;
    }
    case TurnOn::directory: return directory_of(target.path);
    case TurnOn::identity: return identity_turn + target.identity;
  }
  return {};
}

// The target is checked first, then a planted lock file, then another holder; only after all three
// is there a handle, and the turn lasts until close().
FileFault MemoryFileSystem::take_turn(TurnOn on, const FileFacts& target, FileHandle& handle,
                                      std::chrono::milliseconds& wait, std::optional<ForeignLock>& foreign) {
  const std::string place = turn_place(on, target);
  if (auto fault = step(Op::take_turn, place)) return *fault;
  if (target.fault != FileFault::none) return target.fault;
  switch (on) {
    case TurnOn::file:
      if (is_directory(place) || is_device(place)) return FileFault::access_refused;
      if (stored_name(place).empty()) return FileFault::file_missing;
      break;
    case TurnOn::directory:
      if (!names_directory(place)) return FileFault::dir_missing;
      break;
    case TurnOn::identity:
      if (target.identity.empty()) return FileFault::file_missing;
      break;
  }
  auto planted = std::find_if(foreign_locks.begin(), foreign_locks.end(),
                              [&](const auto& entry) { return same_name(entry.first, place); });
  if (planted != foreign_locks.end()) {
    // Reported to the caller even when root goes on to take the turn. Root also removes the
    // planted entry, so a later turn on the place does not meet it.
    foreign = ForeignLock{place + ".daygem-lock", planted->second};
    if (!root) return FileFault::access_refused;
    foreign_locks.erase(planted);
  }
  if (held_through(place, wait)) return FileFault::lock_violation;
  handle = add(place, true);
  return FileFault::none;
}

}  // namespace daygem
