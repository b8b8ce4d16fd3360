// The names of the board's directories, each listed once, found without
// regard to letter case: where a name has twins, and where it is surely missing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace daygem {

/// Names in one directory that differ only in letter case, where the run
/// looks for one of them.
struct CaseTwins {
  std::string wanted;              // the name as the run writes it, directory and all
  std::vector<std::string> names;  // what the directory holds under it, in any case
  std::string opened;              // the one the run opens (the exact spelling); empty when none
};

class DirectoryNames {
 public:
  explicit DirectoryNames(FileSystem& files) : files_(files) {}

  /// Where `path` has neighbours of its own name in another letter case.
  std::optional<CaseTwins> twins_of(const std::string& path);

  /// `path` is a plain name that its directory, listed, holds in no letter
  /// case: an open would find it missing, so a long list of such names costs
  /// no open apiece.
  bool surely_missing(const std::string& path);

 private:
  struct Listing {
    bool listed = false;
    std::unordered_map<std::string, std::vector<std::string>> names;  // by upper-case spelling
  };

  const Listing& listing_of(const std::string& directory);

  FileSystem& files_;
  std::unordered_map<std::string, Listing> listings_;
};

}  // namespace daygem
