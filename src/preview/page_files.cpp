#include "preview/page_files.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <set>
#include <string_view>

#include "platform/leftover_names.h"
#include "platform/whole_file.h"
#include "text/ascii.h"

namespace daygem {

namespace {

constexpr std::string_view index_name = "index.html";
/// Far more than a page of ours takes: past it, the page is read no further.
constexpr std::size_t largest_index = std::size_t{64} << 20;
/// Writing takes a few seconds once the pictures are drawn; another run's turn is waited for that long.
constexpr int turn_wait_seconds = 60;

/// The directory `path` lies in; empty when there is none to look at.
std::string parent_of(std::string path) {
  while (!path.empty() && is_path_separator(path.back())) path.pop_back();
  std::size_t at = path.find_last_of("/\\");
  if (at == std::string::npos) return "";
  return path.substr(0, at == 0 ? 1 : at);
}

/// A missing way to `path` as the C library words it: the way runs into a
/// file, or runs out.
std::string_view missing_way(FileSystem& files, const std::string& path) {
  for (std::string parent = parent_of(path); !parent.empty(); parent = parent_of(parent)) {
    EntryKind kind = files.file_facts(parent).kind;
    if (kind == EntryKind::directory) break;
    if (kind != EntryKind::missing) return "Not a directory";
  }
  return "No such file or directory";
}

/// Why an operation on `path` failed, in the words the operator knows from
/// the shell.
std::string why(FileSystem& files, const std::string& path, FileFault fault) {
  switch (fault) {
    case FileFault::file_missing: return "No such file or directory";
    case FileFault::dir_missing: return std::string(missing_way(files, path));
    case FileFault::access_refused: return "Permission denied";
    case FileFault::lock_violation: return "Device or resource busy";
    case FileFault::no_handle: return "Too many open files";
    case FileFault::disk_full: return "No space left on device";
    case FileFault::bad_name: return "Invalid argument";
    case FileFault::none:
    case FileFault::other: break;
  }
  return "Input/output error";
}

constexpr bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

/// Whether `name` is a picture's name as the page gives it: its number, a
/// dash, the screen's name in letters safe anywhere, ".png".
bool is_picture(std::string_view name) {
  std::size_t digits = 0;
  while (digits < name.size() && is_digit(name[digits])) ++digits;
  if (digits < 2 || digits >= name.size() || name[digits] != '-' || !name.ends_with(".png")) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(digits) + 1, name.end(), [](char ch) {
    return is_digit(ch) || (ascii_upper(ch) >= 'A' && ascii_upper(ch) <= 'Z') || ch == '.' || ch == '-' || ch == '_';
  });
}

/// The run that wrote the picture `name`: N of the prefix "pN-"; 0 for a
/// name no run of ours gives.
unsigned long run_of(std::string_view name) {
  std::size_t dash = name.find('-');
  if (name.size() < 2 || name[0] != 'p' || name[1] == '0' || dash == std::string_view::npos || dash < 2 || dash > 10)
    return 0;
  unsigned long run = 0;
  auto [end, fault] = std::from_chars(name.data() + 1, name.data() + dash, run);
  if (fault != std::errc() || end != name.data() + dash) return 0;
  return is_picture(name.substr(dash + 1)) ? run : 0;
}

/// The pictures the page in `real` shows now, by the names its pictures'
/// tags give; none when no page is there. Empty when so; otherwise
/// why the page can't be read.
std::string shown_now(FileSystem& files, const std::string& dir, const std::string& real,
                      std::set<std::string>& shown) {
  const std::string path = real + "/" + std::string(index_name);
  FileFacts facts = files.file_facts_as_written(path);
  // A link there, whoever planted it, is no page of ours: it is replaced, never read.
  if (!facts.link_target.empty() || facts.refused_link ||
      (facts.fault == FileFault::none && facts.kind != EntryKind::regular))
    return "";
  std::string page;
  FileFault fault = facts.fault;
  if (fault == FileFault::none) {
    WholeFile file = read_whole_file(files, path, largest_index);
    fault = file.fault;
    page = std::move(file.bytes);
  }
  if (fault != FileFault::none) {
    const std::string shown_path = dir + "/" + std::string(index_name);
    return "can't read " + shown_path + ": " + why(files, shown_path, fault);
  }
  constexpr std::string_view picture_tag = "<img src=\"";
  for (std::size_t at = page.find(picture_tag); at != std::string::npos; at = page.find(picture_tag, at + 1)) {
    std::size_t start = at + picture_tag.size(), end = page.find('"', start);
    if (end == std::string::npos) break;
    std::string name = page.substr(start, end - start);
    if (run_of(name) > 0 || is_picture(name)) shown.insert(std::move(name));
  }
  return "";
}

/// Removes what killed runs left in `real`: their pictures, which no page
/// shows, and the files they were still writing. Gives the last run any
/// name there tells of, so that the next run's names are new even beside
/// one that could not be removed.
unsigned long clear_leftovers(FileSystem& files, const std::string& real, const std::set<std::string>& shown) {
  unsigned long last = 0;
  for (const std::string& name : shown) last = std::max(last, run_of(name));
  std::vector<std::string> names;
  if (files.list_directory(real + "/", names) != FileFault::none) return last;
  std::set<std::string> written_for;
  for (const std::string& name : names) {
    last = std::max(last, run_of(name.substr(0, name.rfind(leftover_mark))));
    if (std::size_t mark = name.rfind(leftover_mark); mark != std::string::npos) {
      std::string of = name.substr(0, mark);
      if (of == index_name || run_of(of) > 0 || is_picture(of)) written_for.insert(std::move(of));
    } else if (run_of(name) > 0 && !shown.contains(name)) {
      files.remove(real + "/" + name);  // a link goes itself: nothing is followed
    }
  }
  for (const std::string& name : written_for) {
    FileFacts target;
    target.path = real + "/" + name;
    files.remove_leftovers(target);
  }
  return last;
}

/// Makes `dir` when it is missing; `made` tells whether it was, `real`
/// where it is.
std::string make_room(FileSystem& files, const std::string& dir, bool& made, std::string& real) {
  FileFacts facts = files.file_facts(dir);
  if (facts.kind == EntryKind::missing) {
    FileFault fault = facts.fault != FileFault::none ? facts.fault : files.make_directory(dir);
    if (fault != FileFault::none) return "can't make the directory " + dir + ": " + why(files, dir, fault);
    made = true;
    facts = files.file_facts(dir);
  }
  if (facts.kind != EntryKind::directory) return dir + " is there but is no directory";
  real = facts.path;
  return "";
}

// The name as the page spells it, in the real directory: a browser matches
// letter case, so no other spelling will do, and whatever stands under the
// name is replaced, not written through. `in_place` tells whether the file
// took its name, even where an error follows.
std::string write_one(FileSystem& files, const std::string& dir, const std::string& real, const std::string& name,
                      const std::string& bytes, bool durable, bool& in_place) {
  in_place = false;
  FileFacts target;
  target.path = real + "/" + name;
  FileHandle handle = 0;
  std::string temporary;
  if (FileFault fault = files.create_beside(target, handle, temporary); fault != FileFault::none)
    return "can't write in " + dir + ": " + why(files, dir, fault);
  std::size_t count = 0;
  FileFault fault = files.write(handle, bytes, count);
  if (fault == FileFault::none && count < bytes.size()) fault = FileFault::disk_full;
  if (fault == FileFault::none) fault = files.flush(handle);
  files.close(handle);
  const std::string path = dir + "/" + name;
  if (fault != FileFault::none) {
    files.remove(temporary);
    return "can't write " + path + ": " + why(files, path, fault);
  }
  fault = files.replace(temporary, target.path, durable);
  if (fault == FileFault::none) {
    in_place = true;
    return "";
  }
  // A durable rename can fail after the rename itself, at the flush.
  in_place = files.file_facts_as_written(temporary).kind == EntryKind::missing;
  if (in_place) return "can't flush " + path + " to the disk: " + why(files, path, fault);
  files.remove(temporary);
  if (fault == FileFault::access_refused && files.file_facts(target.path).kind == EntryKind::directory)
    return "can't put in place " + path + ": Is a directory";
  return "can't put in place " + path + ": " + why(files, path, fault);
}

/// The page written while this run has the directory to itself.
std::string write_in_turn(FileSystem& files, const std::string& dir, const std::string& real,
                          const std::vector<NamedFile>& pictures, const PageMaker& page) {
  std::set<std::string> shown;
  if (std::string error = shown_now(files, dir, real, shown); !error.empty()) return error;
  const unsigned long last = clear_leftovers(files, real, shown);
  const std::string prefix = "p" + std::to_string(last % 999'999'999 + 1) + "-";

  std::vector<std::string> placed;
  bool in_place = false;
  std::string error;
  for (const NamedFile& picture : pictures) {
    const std::string name = prefix + picture.name;
    error = write_one(files, dir, real, name, picture.bytes, false, in_place);
    if (in_place) placed.push_back(name);
    if (!error.empty()) break;
  }
  // The one step from the old page to the new: the page names only pictures already on the disk.
  if (error.empty()) error = write_one(files, dir, real, std::string(index_name), page(prefix), true, in_place);
  if (!in_place) {
    for (const std::string& name : placed) files.remove(real + "/" + name);
    return error;
  }
  // The old page's pictures, now shown by none; a page not yet on the disk may still need them.
  if (error.empty())
    for (const std::string& name : shown)
      if (std::find(placed.begin(), placed.end(), name) == placed.end()) files.remove(real + "/" + name);
  return error;
}

}  // namespace

std::string write_page_whole(FileSystem& files, const std::string& dir, const std::vector<NamedFile>& pictures,
                             const PageMaker& page) {
  bool made = false;
  std::string real;
  if (std::string error = make_room(files, dir, made, real); !error.empty()) return error;
  FileFacts index;
  index.path = real + "/" + std::string(index_name);
  FileHandle turn = 0;
  std::chrono::milliseconds wait = std::chrono::seconds(turn_wait_seconds);
  std::optional<ForeignLock> foreign;
  std::string error;
  // Only another run's turn stops the page; a lock file that can't be made or
  // can't be trusted leaves the page to go on unheld, as the nightly run does.
  FileFault fault = files.take_turn(TurnOn::directory, index, turn, wait, foreign);
  if (fault == FileFault::lock_violation) {
    error = "can't write in " + dir + ": another run is writing a page there";
  } else {
    error = write_in_turn(files, dir, real, pictures, page);
    if (fault == FileFault::none) files.close(turn);
  }
  if (!error.empty() && made) files.remove_directory(dir);
  return error;
}

}  // namespace daygem
