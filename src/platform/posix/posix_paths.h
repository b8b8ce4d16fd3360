// Small path helpers the POSIX file system's files share.
#pragma once

#include <string>

namespace daygem::posix {

/// The directory part of a real path: "." for none, "/" for the root.
inline std::string directory_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string file_name_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace daygem::posix
