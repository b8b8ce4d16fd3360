// Files that are seen whole or not at all: a page and its pictures.
#pragma once

#include <string>
#include <vector>

namespace daygem {

struct NamedFile {
  std::string name;   // within the directory
  std::string bytes;
};

/// Writes `files` into the directory `dir`, which is made when missing (its
/// parent must be there). They are written into a hidden folder inside it
/// first and renamed into place in their order, so a reader never sees one
/// half-written and one that names the others comes last. Empty when all
/// went in; otherwise why not, and nothing new is left behind.
std::string write_files_whole(const std::string& dir, const std::vector<NamedFile>& files);

}  // namespace daygem
