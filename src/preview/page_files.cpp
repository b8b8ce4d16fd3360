#include "preview/page_files.h"

#include <string_view>

#include "text/ascii.h"

namespace daygem {

namespace {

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

/// A file written beside its place, waiting to take its name.
struct Written {
  std::string temporary;
  std::string target;
};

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
// name is replaced, not written through.
std::string write_beside(FileSystem& files, const std::string& dir, const std::string& real, const NamedFile& page,
                         std::vector<Written>& written) {
  FileFacts target;
  target.path = real + "/" + page.name;
  files.remove_leftovers(target);  // of runs that were killed
  FileHandle handle = 0;
  std::string temporary;
  if (FileFault fault = files.create_beside(target, handle, temporary); fault != FileFault::none)
    return "can't write in " + dir + ": " + why(files, dir, fault);
  written.push_back({temporary, target.path});
  std::size_t count = 0;
  FileFault fault = files.write(handle, page.bytes, count);
  if (fault == FileFault::none && count < page.bytes.size()) fault = FileFault::disk_full;
  files.close(handle);
  const std::string path = dir + "/" + page.name;
  return fault == FileFault::none ? "" : "can't write " + path + ": " + why(files, path, fault);
}

std::string put_in_place(FileSystem& files, const std::string& dir, const std::string& name, const Written& file) {
  FileFault fault = files.replace(file.temporary, file.target, false);
  if (fault == FileFault::none) return "";
  const std::string path = dir + "/" + name;
  if (fault == FileFault::access_refused && files.file_facts(file.target).kind == EntryKind::directory)
    return "can't put in place " + path + ": Is a directory";
  return "can't put in place " + path + ": " + why(files, path, fault);
}

}  // namespace

std::string write_files_whole(FileSystem& files, const std::string& dir, const std::vector<NamedFile>& pages) {
  bool made = false;
  std::string real;
  if (std::string error = make_room(files, dir, made, real); !error.empty()) return error;
  std::vector<Written> written;
  std::string error;
  for (const NamedFile& page : pages) {
    error = write_beside(files, dir, real, page, written);
    if (!error.empty()) break;
  }
  std::size_t placed = 0;
  for (; error.empty() && placed < written.size(); ++placed) {
    error = put_in_place(files, dir, pages[placed].name, written[placed]);
    if (!error.empty()) break;
  }
  // What is still beside its place goes; what was put in place is whole.
  for (std::size_t i = placed; i < written.size(); ++i) files.remove(written[i].temporary);
  if (!error.empty() && made && placed == 0) files.remove_directory(dir);
  return error;
}

}  // namespace daygem
