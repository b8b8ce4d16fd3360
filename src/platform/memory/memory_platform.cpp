#include "platform/memory/memory_platform.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii_case.h"

namespace daygem {

void MemoryFileSystem::fail_next(Op op, FileFault fault, std::string name) {
  failures_.push_back({op, fault, std::move(name)});
}

std::optional<FileFault> MemoryFileSystem::take_failure(Op op, std::string_view name) {
  for (auto it = failures_.begin(); it != failures_.end(); ++it) {
    if (it->op == op && (it->name.empty() || same_ignoring_case(it->name, name))) {
      FileFault fault = it->fault;
      failures_.erase(it);
      return fault;
    }
  }
  return std::nullopt;
}

std::string* MemoryFileSystem::find(std::string_view name) {
  for (auto& [stored, bytes] : files)
    if (same_ignoring_case(stored, name)) return &bytes;
  return nullptr;
}

bool MemoryFileSystem::is_directory(std::string_view name) const {
  if (name.empty() || name.back() == '\\' || name.back() == '/') return true;
  return std::any_of(directories.begin(), directories.end(), [&](const std::string& dir) {
    return same_ignoring_case(dir, name) || same_ignoring_case(dir.substr(0, dir.size() - 1), name);
  });
}

FileFault MemoryFileSystem::open_read(std::string_view name, FileHandle& handle) {
  if (auto fault = take_failure(Op::open_read, name)) return *fault;
  if (is_directory(name)) return FileFault::access_refused;
  std::string* file = find(name);
  if (!file) return FileFault::file_missing;
  handle = next_handle_++;
  for (auto& [stored, bytes] : files)
    if (&bytes == file) open_[handle] = {stored, 0};
  return FileFault::none;
}

FileFault MemoryFileSystem::open_write(std::string_view name, FileHandle& handle) {
  if (auto fault = take_failure(Op::open_write, name)) return *fault;
  if (is_directory(name)) return FileFault::access_refused;
  std::string stored(name);
  for (auto& [existing, bytes] : files)
    if (same_ignoring_case(existing, name)) stored = existing;
  files.try_emplace(stored);
  handle = next_handle_++;
  open_[handle] = {stored, 0};
  return FileFault::none;
}

FileFault MemoryFileSystem::read(FileHandle handle, std::span<char> buffer, std::size_t& got) {
  got = 0;
  auto& open = open_.at(handle);
  if (auto fault = take_failure(Op::read, open.name)) return *fault;
  ++reads;
  const std::string& bytes = files.at(open.name);
  if (open.position < bytes.size()) {
    got = std::min(buffer.size(), bytes.size() - open.position);
    std::memcpy(buffer.data(), bytes.data() + open.position, got);
    open.position += got;
  }
  return FileFault::none;
}

FileFault MemoryFileSystem::write(FileHandle handle, std::span<const char> bytes, std::size_t& written) {
  written = 0;
  auto& open = open_.at(handle);
  if (auto fault = take_failure(Op::write, open.name)) return *fault;
  ++writes;
  std::size_t room = bytes.size();
  if (disk_space) room = std::min(room, *disk_space);
  std::string& file = files.at(open.name);
  if (file.size() < open.position + room) file.resize(open.position + room);
  std::memcpy(file.data() + open.position, bytes.data(), room);
  open.position += room;
  written = room;
  if (disk_space) *disk_space -= room;
  return room < bytes.size() ? FileFault::disk_full : FileFault::none;
}

FileFault MemoryFileSystem::truncate(FileHandle handle) {
  auto& open = open_.at(handle);
  if (auto fault = take_failure(Op::truncate, open.name)) return *fault;
  files.at(open.name).clear();
  open.position = 0;
  return FileFault::none;
}

void MemoryFileSystem::close(FileHandle handle) { open_.erase(handle); }

namespace {

template <typename Map>
auto find_ignoring_case(Map& map, std::string_view name) {
  return std::find_if(map.begin(), map.end(), [&](const auto& entry) { return same_ignoring_case(entry.first, name); });
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// A prefix names a directory when something lies below it, the current one always.
bool MemoryFileSystem::names_directory(std::string_view name) const {
  if (name.empty() || !is_separator(name.back())) return is_directory(name);
  auto below = [&](std::string_view stored) {
    return stored.size() > name.size() && same_ignoring_case(stored.substr(0, name.size()), name);
  };
  return std::any_of(files.begin(), files.end(), [&](const auto& file) { return below(file.first); }) ||
         std::any_of(directories.begin(), directories.end(), [&](const std::string& dir) {
           return below(dir) || same_ignoring_case(dir, name);
         }) ||
         std::any_of(specials.begin(), specials.end(), [&](const auto& special) { return below(special.first); });
}

EntryFacts MemoryFileSystem::entry_facts(std::string_view name) {
  EntryFacts facts;
  std::string target(name);
  if (auto link = find_ignoring_case(links, name); link != links.end()) {
    facts.link_target = link->second;
    target = link->second;
  }
  if (auto special = find_ignoring_case(specials, target); special != specials.end()) {
    facts.kind = special->second;
  } else if (names_directory(target)) {
    facts.kind = EntryKind::directory;
  } else if (find(target)) {
    facts.kind = EntryKind::regular;
  } else {
    return facts;
  }
  // Every spelling of a name is the one file.
  for (char& c : target) c = ascii_upper(c);
  facts.identity = target;
  return facts;
}

FileFault MemoryFileSystem::list_directory(std::string_view directory, std::vector<std::string>& names) {
  std::vector<std::string_view> all;
  for (const auto& [name, bytes] : files) all.push_back(name);
  for (const std::string& name : directories) all.push_back(name);
  for (const auto& [name, kind] : specials) all.push_back(name);
  for (const auto& [name, target] : links) all.push_back(name);
  for (std::string_view name : all) {
    if (name.size() <= directory.size() || !same_ignoring_case(name.substr(0, directory.size()), directory)) continue;
    std::string_view rest = name.substr(directory.size());
    std::size_t end = 0;
    while (end < rest.size() && !is_separator(rest[end])) ++end;
    std::string entry(rest.substr(0, end));
    if (!entry.empty() && std::find(names.begin(), names.end(), entry) == names.end()) names.push_back(entry);
  }
  return FileFault::none;
}

CommandStart MemoryInterpreter::run(std::string_view command_text) {
  commands.emplace_back(command_text);
  if (result == CommandStart::started && on_run) on_run(command_text);
  return result;
}

MemoryConsole::MemoryConsole(ScreenSize size, bool is_console)
    : input_is_console(is_console),
      output_is_console(is_console),
      cells(size.rows, std::vector<Cell>(size.columns)),
      size_(size) {}

std::string MemoryConsole::row_text(int row) const {
  std::string text;
  for (const Cell& cell : cells.at(row - 1)) text += static_cast<char>(cell.ch);
  return text;
}

std::string MemoryConsole::shown(int row) const {
  std::string text = row_text(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void MemoryConsole::put_char(CellPosition at, unsigned char ch, std::uint8_t attribute) {
  cells.at(at.row - 1).at(at.column - 1) = {ch, attribute};
}

void MemoryConsole::fill(CellRect area, std::uint8_t attribute) {
  for (int r = area.top; r <= area.bottom; ++r)
    for (int c = area.left; c <= area.right; ++c) cells.at(r - 1).at(c - 1) = {' ', attribute};
}

void MemoryConsole::scroll_up(CellRect area, std::uint8_t attribute) {
  for (int r = area.top; r < area.bottom; ++r)
    for (int c = area.left; c <= area.right; ++c) cells.at(r - 1).at(c - 1) = cells.at(r).at(c - 1);
  fill({area.bottom, area.left, area.bottom, area.right}, attribute);
}

std::optional<CellPosition> MemoryConsole::cursor() {
  if (!cursor_known) return std::nullopt;
  return cursor_at;
}

}  // namespace daygem
