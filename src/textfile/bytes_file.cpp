/*
 * Serves one in-memory string as a readable file: opening rewinds the single read position, which
 * reads then advance whatever handle they pass, while writes and copies are refused.
 */
#include "textfile/bytes_file.h"

#include <algorithm>
#include <cstring>

namespace daygem {

FileFault BytesFile::open_read(std::string_view file_name, FileHandle& handle) {
  if (file_name != name) return FileFault::file_missing;
  position_ = 0;
  handle = 0;
  return FileFault::none;
}

FileFault BytesFile::read(FileHandle, std::span<char> buffer, std::size_t& got) {
  // position_ never passes the size, so the subtraction cannot wrap; at the end got is 0 with no
  // fault.
  got = std::min(buffer.size(), bytes_.size() - position_);
  std::memcpy(buffer.data(), bytes_.data() + position_, got);
  position_ += got;
  return FileFault::none;
}

FileFault BytesFile::write(FileHandle, std::span<const char>, std::size_t& written) {
  written = 0;
  return FileFault::access_refused;
}

FileFacts BytesFile::file_facts(std::string_view file_name) {
  FileFacts facts;
  facts.path = file_name;
  if (file_name == name) {
    facts.kind = EntryKind::regular;
    facts.identity = name;
  }
  return facts;
}

FileFault BytesFile::copy_from(FileHandle, std::uint64_t, FileHandle, std::uint64_t& copied) {
  copied = 0;
  return FileFault::access_refused;
}

}  // namespace daygem
