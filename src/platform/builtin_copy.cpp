/*
 * Carries out a COPY command line without an outside interpreter. The text is split into words,
 * the source is read whole into memory, and the target is then emptied and written. Faults come
 * back as values rather than raised errors, and the outcome goes to the caller's print function as
 * the lines an interpreter would show.
 */
#include "platform/builtin_copy.h"

#include <array>
#include <string>
#include <vector>

#include "platform/ascii_case.h"

namespace daygem {

namespace {

constexpr std::string_view none_copied = "        0 file(s) copied.\r\n";
constexpr std::string_view one_copied = "        1 file(s) copied.\r\n";

// What cmd.exe says for each fault; never the file's name, whose bytes could
// be anything.
std::string_view reason(FileFault fault) {
  switch (fault) {
    case FileFault::file_missing:
      return "The system cannot find the file specified.\r\n";
    case FileFault::dir_missing:
      return "The system cannot find the path specified.\r\n";
    case FileFault::access_refused:
      return "Access is denied.\r\n";
    case FileFault::lock_violation:
      return "The process cannot access the file because it is being used by another process.\r\n";
    case FileFault::no_handle:
      return "The system cannot open the file.\r\n";
    case FileFault::disk_full:
      return "There is not enough space on the disk.\r\n";
    case FileFault::bad_name:
      return "The filename, directory name, or volume label syntax is incorrect.\r\n";
    // The caller asks for a reason only after a failure, so none is listed just to complete the
    // switch.
    case FileFault::none:
    case FileFault::other:
      break;
  }
  return "The request could not be performed because of an I/O device error.\r\n";
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The words of a command line as an interpreter splits them: runs of blanks
// separate, nothing quotes.
std::vector<std::string_view> words_of(std::string_view text) {
  // The words are views into the command line and hold only as long as its text does.
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    std::size_t start = i;
    while (i < text.size() && !is_blank(text[i])) ++i;
    // Trailing blanks leave an empty word at the end, which is dropped: "COPY A " gives two words.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Appends to bytes chunk by chunk until a read succeeds with nothing more to give. On a fault
// bytes may hold part of the file, so the result must be checked before it is used. The handle is
// closed either way.
FileFault read_whole(FileSystem& files, std::string_view name, std::string& bytes) {
  FileHandle handle;
  if (FileFault fault = files.open_read(name, handle); fault != FileFault::none) return fault;
  std::array<char, 4096> chunk;
  FileFault fault;
  std::size_t got;
  while ((fault = files.read(handle, chunk, got)) == FileFault::none && got > 0) bytes.append(chunk.data(), got);
  files.close(handle);
  return fault;
}

FileFault write_whole(FileSystem& files, std::string_view name, const std::string& bytes) {
  FileHandle handle;
  if (FileFault fault = files.open_write(name, handle); fault != FileFault::none) return fault;
  // Old contents go first, so a short source can't leave the tail of a longer target behind. For
  // an empty source this is the whole job.
  FileFault fault = files.truncate(handle);
  if (fault == FileFault::none && !bytes.empty()) {
    std::size_t written = 0;
    fault = files.write(handle, bytes, written);
    // A write that reports no fault but takes fewer bytes than asked is treated as a full disk, so
    // a partial copy isn't counted as copied.
    if (fault == FileFault::none && written < bytes.size()) fault = FileFault::disk_full;
  }
  files.close(handle);
  return fault;
}

}  // namespace

void builtin_copy(FileSystem& files, std::string_view command_text,
                  const std::function<void(std::string_view)>& print) {
  std::vector<std::string_view> words = words_of(command_text);
  FileFault fault = FileFault::none;
  // The test for no words has to come first, because words[0] doesn't exist on a blank line.
  if (words.empty() || !same_ignoring_case(words[0], "COPY")) {
    print("Bad command or file name\r\n");
  } else if (words.size() != 3) {
    print("The syntax of the command is incorrect.\r\n");
  } else {
    // The whole source is read before the target is touched, so a file
    // copied onto itself (perhaps under another spelling) survives.
    std::string bytes;
    fault = read_whole(files, words[1], bytes);
    // A failed read skips this step and leaves the target as it was; a failed write may leave it
    // empty or partly written.
    if (fault == FileFault::none) fault = write_whole(files, words[2], bytes);
    if (fault == FileFault::none) {
      print(one_copied);
      return;
    }
    print(reason(fault));
  }
  // Every failure ends here, after its own message; a finished copy has already returned.
  print(none_copied);
}

}  // namespace daygem
