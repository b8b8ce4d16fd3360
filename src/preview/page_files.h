// A page and its pictures, seen whole or not at all: by a reader, and after
// a kill at any moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace daygem {

struct NamedFile {
  std::string name;  // within the directory
  std::string bytes;
};

/// Makes the page from the prefix its pictures' names take in this run.
using PageMaker = std::function<std::string(const std::string& prefix)>;

/// Writes a page into `dir`, which is made when missing (the one above it
/// must be there): the pictures first, under names of this run's own (the
/// prefix "pN-", N one more than the page there now), each flushed; then
/// `index.html`, made by `page`, in place of the old one in one rename; the
/// old page's pictures go last. Whoever opens the page, whenever the run is
/// killed, finds the old page or the new one with every picture it shows.
/// What a killed run left goes first, so at most one run's is ever there.
/// Empty when the page went in; otherwise why not, and the old page stands.
std::string write_page_whole(FileSystem& files, const std::string& dir, const std::vector<NamedFile>& pictures,
                             const PageMaker& page);

}  // namespace daygem
