// Files that are seen whole or not at all: a page and its pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace daygem {

struct NamedFile {
  std::string name;  // within the directory
  std::string bytes;
};

/// Writes `pages` into the directory `dir`, which is made when missing (the
/// one above it must be there). Each is written first beside its place,
/// under a name of its own, and they take their names only once all are
/// whole, in their order: a reader never sees one half-written, and one
/// that names the others comes last. Empty when all went in; otherwise why
/// not, and nothing new is left behind but what was already put in place.
std::string write_files_whole(FileSystem& files, const std::string& dir, const std::vector<NamedFile>& pages);

}  // namespace daygem
