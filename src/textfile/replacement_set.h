// Files that change together: the display file and its forms for other
// terminals show one day's set, never a mix of two.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "textfile/file_replacement.h"

namespace daygem {

/// Every member is written and flushed before the first takes its place;
/// then the renames follow one another with nothing written between them.
/// A journal of the set, flushed before the first rename and removed after
/// the last member is done, names every rename, so that the next run's
/// finish_set() completes what a kill between two renames left.
class ReplacementSet {
 public:
  explicit ReplacementSet(FileSystem& files) : files_(files) {}
  ~ReplacementSet() { abandon(); }
  ReplacementSet(const ReplacementSet&) = delete;
  ReplacementSet& operator=(const ReplacementSet&) = delete;

  /// Takes a member that FileReplacement::prepare() made whole. The first
  /// member's target (the display file) says where the set's journal goes.
  void add(std::unique_ptr<FileReplacement> member);
  bool empty() const { return members_.empty(); }
  /// Puts every member in its place; each member's fault, in the order
  /// added. When the first member can't take its place, none does.
  std::vector<FileFault> commit();
  /// Drops every member: each target stays as it was.
  void abandon();

 private:
  /// The set's journal, flushed; its name, or empty where it can't be written.
  std::string write_journal();

  FileSystem& files_;
  std::vector<std::unique_ptr<FileReplacement>> members_;
};

/// The names a set whose first member is `display` (a FileFacts::path) keeps
/// its journal under: beside it, and here.
std::vector<std::string> set_journal_names(const std::string& display);

/// What a run does first: finishes the renames of a set that a kill cut
/// short, then every rewrite in place of its members, and removes the
/// set's journal. `targets` are the set's files as FileFacts::path gives
/// them, the display file first. A journal is played only when it is the
/// run's own: a regular file of one name, the running user's or root's,
/// naming `display` and only renames of the set's own new versions.
void finish_set(FileSystem& files, const std::vector<std::string>& targets);

/// The journal of a set whose first member is `display` that a kill cut
/// short, when it is the run's own; finish_set() completes it.
std::optional<std::string> unfinished_set(FileSystem& files, const std::string& display);

/// A file under a set journal's name that finish_set() never plays, and why.
struct ForeignJournal {
  std::string name;
  std::string why;  // "it belongs to user mallory, neither the user the run runs as nor root"
};
std::optional<ForeignJournal> foreign_set_journal(FileSystem& files, const std::string& display);

}  // namespace daygem
