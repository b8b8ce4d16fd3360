#include "platform/posix/posix_file_system.h"

namespace daygem {

// Placeholder until the real file system lands.
FileFault PosixFileSystem::open_read(std::string_view, FileHandle&) { return FileFault::file_missing; }
FileFault PosixFileSystem::open_write(std::string_view, FileHandle&) { return FileFault::dir_missing; }
FileFault PosixFileSystem::read(FileHandle, std::span<char>, std::size_t& got) { got = 0; return FileFault::none; }
FileFault PosixFileSystem::write(FileHandle, std::span<const char>, std::size_t& written) { written = 0; return FileFault::disk_full; }
FileFault PosixFileSystem::truncate(FileHandle) { return FileFault::none; }
void PosixFileSystem::close(FileHandle) {}

}  // namespace daygem
