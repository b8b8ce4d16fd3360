#include "check/model/directory_names.h"

#include <algorithm>

#include "check/model/board_probes.h"
#include "text/ascii.h"

namespace daygem {

namespace {

std::pair<std::string, std::string_view> split(const std::string& path) {
  std::size_t cut = path.size();
  while (cut > 0 && !is_path_separator(path[cut - 1])) --cut;
  return {path.substr(0, cut), std::string_view(path).substr(cut)};
}

}  // namespace

std::optional<CaseTwins> DirectoryNames::twins_of(const std::string& path) {
  auto [directory, name] = split(path);
  if (name.empty()) return std::nullopt;
  const Listing& listing = listing_of(directory);
  auto found = listing.names.find(upper_case(name));
  if (found == listing.names.end() || found->second.size() < 2) return std::nullopt;
  CaseTwins twins{path, found->second, ""};
  std::sort(twins.names.begin(), twins.names.end());
  for (const std::string& entry : twins.names)
    if (entry == name) twins.opened = entry;
  return twins;
}

bool DirectoryNames::surely_missing(const std::string& path) {
  auto [directory, name] = split(path);
  if (name.empty() || name.size() > 255 || name.find_first_of(std::string_view("*?\0", 3)) != std::string_view::npos)
    return false;
  const Listing& listing = listing_of(directory);
  return listing.listed && !listing.names.contains(upper_case(name));
}

const DirectoryNames::Listing& DirectoryNames::listing_of(const std::string& directory) {
  auto [at, fresh] = listings_.try_emplace(directory);
  if (fresh) {
    std::vector<std::string> names;
    at->second.listed = list_names(files_, directory, names);
    for (std::string& entry : names) at->second.names[upper_case(entry)].push_back(std::move(entry));
  }
  return at->second;
}

}  // namespace daygem
