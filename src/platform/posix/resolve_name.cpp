#include "platform/posix/resolve_name.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

#include "text/ascii.h"

namespace daygem {

namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string join(const std::string& dir, std::string_view part) {
  std::string path = dir;
  if (!path.empty() && path.back() != '/') path += '/';
  path += part;
  return path;
}

std::vector<std::string_view> parts_of(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || is_path_separator(name[i])) {
      if (i > start) parts.push_back(name.substr(start, i - start));  // "a\\b" is "a\b"
      start = i + 1;
    }
  }
  return parts;
}

enum class Kind { directory, not_directory, missing, unknown };

struct Entry {
  std::string name;
  Kind kind;
  bool absent = false;  // no entry of any letter case has the name
};

Kind kind_of(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? Kind::directory : Kind::not_directory;
  return errno == ENOENT ? Kind::missing : Kind::unknown;
}

// The entry of `dir` that `part` names; `known`, what the exact name was found to be. When the directory can't be
// searched or listed the part stays as given and the open that follows tells why.
Entry look_up(const std::string& dir, std::string_view part, std::optional<Kind> known = std::nullopt) {
  Kind exact = known ? *known : kind_of(join(dir, part));
  if (exact != Kind::missing) return {std::string(part), exact};

  DIR* listing = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!listing) return {std::string(part), Kind::unknown};
  std::vector<std::string> matches;
  while (const dirent* entry = ::readdir(listing))
    if (same_ignoring_case(entry->d_name, part)) matches.emplace_back(entry->d_name);
  ::closedir(listing);

  if (matches.size() != 1) return {std::string(part), Kind::missing, matches.empty()};
  return {matches.front(), kind_of(join(dir, matches.front()))};
}

}  // namespace

ResolvedName resolve_name(std::string_view name) {
  // A NUL would silently cut the name short at the system call.
  if (name.find_first_of(std::string_view("*?\0", 3)) != std::string_view::npos) return {FileFault::bad_name, {}};
  if (name.size() >= 2 && is_ascii_letter(name[0]) && name[1] == ':') name.remove_prefix(2);

  std::string path;
  if (!name.empty() && is_path_separator(name.front())) path = "/";
  const bool names_directory = !name.empty() && is_path_separator(name.back());
  const std::vector<std::string_view> parts = parts_of(name);

  // A name that is there as written needs one look, not one for each part.
  std::string exact = path;
  for (std::string_view part : parts) exact = join(exact, part);
  const Kind exact_kind = parts.empty() ? Kind::unknown : kind_of(exact);
  bool absent = false;
  if (exact_kind == Kind::directory || (exact_kind == Kind::not_directory && !names_directory)) {
    path = std::move(exact);
  } else {
    bool as_written = true;  // every part so far: then the last one's exact look is taken
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (parts[i].size() > NAME_MAX) return {FileFault::bad_name, {}};
      const bool last = i + 1 == parts.size();
      Entry entry = look_up(path, parts[i], last && as_written ? std::optional(exact_kind) : std::nullopt);
      as_written = as_written && entry.name == parts[i];
      const bool on_the_way = i + 1 < parts.size() || names_directory;
      if (on_the_way && (entry.kind == Kind::missing || entry.kind == Kind::not_directory))
        return {FileFault::dir_missing, {}};
      path = join(path, entry.name);
      absent = entry.absent;
    }
  }

  if (path.empty()) path = ".";
  if (names_directory && path.back() != '/') path += '/';
  if (path.size() >= PATH_MAX) return {FileFault::bad_name, {}};
  return {FileFault::none, std::move(path), absent};
}

}  // namespace daygem
