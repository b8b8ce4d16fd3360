#include "screens/builtin_copy.h"

#include <string>
#include <vector>

#include "text/ascii.h"
#include "textfile/file_replacement.h"

namespace daygem {

namespace {

constexpr std::string_view none_copied = "        0 file(s) copied.\r\n";
constexpr std::string_view one_copied = "        1 file(s) copied.\r\n";

// What cmd.exe says for each fault; never the file's name, whose bytes could
// be anything.
std::string_view reason(FileFault fault) {
  switch (fault) {
    case FileFault::file_missing: return "The system cannot find the file specified.\r\n";
    case FileFault::dir_missing: return "The system cannot find the path specified.\r\n";
    case FileFault::access_refused: return "Access is denied.\r\n";
    case FileFault::lock_violation:
      return "The process cannot access the file because it is being used by another process.\r\n";
    case FileFault::no_handle: return "The system cannot open the file.\r\n";
    case FileFault::disk_full: return "There is not enough space on the disk.\r\n";
    case FileFault::bad_name: return "The filename, directory name, or volume label syntax is incorrect.\r\n";
    case FileFault::none:
    case FileFault::other: break;
  }
  return "The request could not be performed because of an I/O device error.\r\n";
}

// The words of a command line as an interpreter splits them: runs of blanks
// separate, nothing quotes.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// The target takes the source's bytes whole or not at all. The stamp that
// follows makes the night's screen durable, so the copy is not flushed here.
FileFault copy_file(FileSystem& files, std::string_view source, std::string_view target) {
  FileHandle from = 0;
  if (FileFault fault = files.open_read(source, from); fault != FileFault::none) return fault;
  FileReplacement copy(files);
  FileFault fault = copy.begin(target);
  if (fault == FileFault::none) fault = copy.append_from(from, 0);
  // Closed first: Windows replaces no file that is still open, the source
  // included when it is the target under another spelling.
  files.close(from);
  return fault == FileFault::none ? copy.commit(false) : fault;
}

}  // namespace

std::optional<CopyNames> copy_names(std::string_view command_text) {
  std::vector<std::string_view> words = words_of(command_text);
  if (words.size() != 3 || !same_ignoring_case(words[0], "COPY")) return std::nullopt;
  return CopyNames{words[1], words[2]};
}

std::string_view copy_done() { return one_copied; }

std::string copy_failed(FileFault fault) { return std::string(reason(fault)) + std::string(none_copied); }

void builtin_copy(FileSystem& files, std::string_view command_text,
                  const std::function<void(std::string_view)>& print) {
  std::vector<std::string_view> words = words_of(command_text);
  if (words.empty() || !same_ignoring_case(words[0], "COPY")) {
    print("Bad command or file name\r\n");
  } else if (words.size() != 3) {
    print("The syntax of the command is incorrect.\r\n");
  } else {
    // A file copied onto itself (perhaps under another spelling) survives:
    // the target's name goes to the new version only once it is whole.
    FileFault fault = copy_file(files, words[1], words[2]);
    print(fault == FileFault::none ? std::string(one_copied) : copy_failed(fault));
    return;
  }
  print(none_copied);
}

}  // namespace daygem
