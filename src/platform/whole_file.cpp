/*
 * Reads a file through FileSystem in 64 KiB pieces and closes it again, whether a read failed or
 * not.
 */
#include "platform/whole_file.h"

#include <array>
#include <span>

namespace daygem {

WholeFile read_whole_file(FileSystem& files, std::string_view name, std::size_t cap) {
  WholeFile file;
  FileHandle handle = 0;
  file.fault = files.open_read(name, handle);
  if (file.fault != FileFault::none) return file;
  file.opened = true;
  std::array<char, 1 << 16> chunk;
  // Not "below the cap": at exactly the cap one more read tells the end from further bytes.
  while (file.bytes.size() <= cap) {
    std::size_t got = 0;
    file.fault = files.read(handle, chunk, got);
    if (file.fault != FileFault::none || got == 0) break;
    file.bytes.append(chunk.data(), got);
  }
  files.close(handle);
  if (file.bytes.size() > cap) {
    file.more = true;
    file.bytes.resize(cap);
  }
  return file;
}

}  // namespace daygem
