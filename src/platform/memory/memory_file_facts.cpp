// What names stand for on the in-memory disk, and its directories.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/memory/memory_names.h"
#include "platform/memory/memory_platform.h"

namespace daygem {

using namespace memory;

// A prefix names a directory when something lies below it, the current one always.
bool MemoryFileSystem::names_directory(std::string_view name) const {
  // Without a final separator only a listed directory counts; with one, a stored name below it is
  // enough. With just the file "A\B.TXT" stored, "A\" is a directory and "A" is not, which is why
  // replace() and make_directory() also ask with the separator added.
  if (name.empty() || !is_path_separator(name.back())) return is_directory(name);
  auto below = [&](std::string_view stored) {
    return stored.size() > name.size() && same_name(stored.substr(0, name.size()), name);
  };
  return std::any_of(files.begin(), files.end(), [&](const auto& file) { return below(file.first); }) ||
         std::any_of(directories.begin(), directories.end(),
                     [&](const std::string& dir) { return below(dir) || same_name(dir, name); }) ||
         std::any_of(specials.begin(), specials.end(), [&](const auto& special) { return below(special.first); });
}

std::uint32_t MemoryFileSystem::owner_of(std::string_view name) const {
  auto owner = find_name(owners, name);
  return owner == owners.end() ? 0 : owner->second;
}

// Counts the operation, then leaves the work to facts_of(), which open_examined() calls directly
// so that its second look does not shift the kill_at and fail_at counts.
FileFacts MemoryFileSystem::file_facts(std::string_view name) {
  if (auto fault = step(Op::facts, name)) {
    FileFacts facts;
    facts.fault = *fault;
    return facts;
  }
  return facts_of(name);
}

FileFacts MemoryFileSystem::facts_of(std::string_view name) const {
  FileFacts facts;
  if (auto refused = find_name(refused_links, name); refused != refused_links.end()) {
    facts.fault = FileFault::access_refused;
    facts.refused_link = refused->second;
    return facts;
  }
  // The link fields describe the first link only, under its own name and owner; the path set below
  // is where the whole chain ends.
  if (auto link = find_name(links, name); link != links.end()) {
    facts.link_target = link->second;
    facts.link_owner = owner_of(link->first);
  }
  facts.path = follow_links(name);
  std::string identity = facts.path;
  if (auto special = find_name(specials, facts.path); special != specials.end()) {
    facts.kind = special->second;
  } else if (names_directory(facts.path)) {
    facts.kind = EntryKind::directory;
  } else if (std::string stored = stored_name(facts.path); !stored.empty()) {
    facts.kind = EntryKind::regular;
    // A hard link keeps its own name in `path` but takes the stored file's name as identity: for
    // the alias "B" of "A", both names give the identity "A".
    identity = stored;
    facts.size = files.at(stored).size();
    facts.owner = owner_of(stored);
    for (const auto& [alias, target] : hard_links)
      if (target == stored) ++facts.link_count;
  } else {
    // A missing name returns with its path but before an identity is set; take_turn() on an
    // identity answers that with file_missing.
    return facts;
  }
  // Every spelling of a name is the one file.
  facts.identity = upper_case(identity);
  return facts;
}

FileFault MemoryFileSystem::open_identity(FileHandle handle, std::string& identity) {
  auto open = open_.find(handle);
  if (open == open_.end()) return FileFault::other;
  if (auto fault = step(Op::open_identity, open->second.name)) return *fault;
  // As file_facts() gives it; a scratch file has none.
  identity = upper_case(open->second.name);
  return FileFault::none;
}

std::string MemoryFileSystem::user_name(std::uint32_t user) {
  auto named = user_names.find(user);
  return named == user_names.end() ? std::to_string(user) : named->second;
}

// Adds to `names` without clearing it. `directory` needs its final separator, as the match is a
// plain prefix; an empty one lists the top level. A directory that is not there gives no entries
// rather than a fault.
FileFault MemoryFileSystem::list_directory(std::string_view directory, std::vector<std::string>& names) {
  std::vector<std::string_view> all;
  for (const auto& [name, bytes] : files) all.push_back(name);
  for (const std::string& name : directories) all.push_back(name);
  for (const auto& [name, kind] : specials) all.push_back(name);
  for (const auto& [name, target] : links) all.push_back(name);
  for (std::string_view name : all) {
    if (name.size() <= directory.size() || !same_name(name.substr(0, directory.size()), directory)) continue;
    std::string_view rest = name.substr(directory.size());
    std::size_t end = 0;
    while (end < rest.size() && !is_path_separator(rest[end])) ++end;
    // Only the part up to the next separator is an entry: in "D\", the file "D\SUB\X.TXT" shows as
    // "SUB", once however many files lie below it.
    std::string entry(rest.substr(0, end));
    if (!entry.empty() && std::find(names.begin(), names.end(), entry) == names.end()) names.push_back(entry);
  }
  return FileFault::none;
}

FileFault MemoryFileSystem::make_directory(std::string_view name) {
  if (auto fault = step(Op::make_directory, name)) return *fault;
  std::string dir(name);
  while (!dir.empty() && is_path_separator(dir.back())) dir.pop_back();
  std::string parent = directory_of(dir);
  // An empty parent is the current directory, which needs no entry to exist.
  if (!parent.empty() && !names_directory(parent)) return FileFault::dir_missing;
  if (dir.empty() || names_directory(dir + "\\") || stored_name(dir) != "" || is_device(dir)) return FileFault::other;
  if (in_list(read_only_directories, parent)) return FileFault::access_refused;
  directories.push_back(dir + "\\");
  return FileFault::none;
}

FileFault MemoryFileSystem::remove_directory(std::string_view name) {
  if (auto fault = step(Op::remove_directory, name)) return *fault;
  std::string dir(name);
  while (!dir.empty() && is_path_separator(dir.back())) dir.pop_back();
  dir += '\\';
  auto listed = std::find_if(directories.begin(), directories.end(),
                             [&](const std::string& entry) { return same_name(entry, dir); });
  std::vector<std::string> below;
  list_directory(dir, below);
  // Tested before the listing, so a directory that exists only as the prefix of a stored name
  // gives `other`, not file_missing.
  if (!below.empty()) return FileFault::other;
  if (listed == directories.end()) return FileFault::file_missing;
  directories.erase(listed);
  return FileFault::none;
}

}  // namespace daygem
