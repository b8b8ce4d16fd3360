// A file's new version, made beside it and put in its place only once whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace daygem {

/// Whoever opens the target, even while a run is killed half way, finds the
/// old version or the new one. Where the target's directory takes no new
/// file, or the target has other names that must all show the new bytes,
/// the new version is written over the target in place; it goes first into
/// a journal, flushed, so that a rewrite a kill cuts short can be finished
/// by finish_rewrite(). The journal lies beside the target, or where the
/// target's directory takes no new file or something not the run's own holds
/// the journal's name there, in the current directory. Where neither place
/// will do, a target of other names is still replaced by a rename (its other
/// names keep the old bytes), and any other fails with access_refused. The
/// target is written only while its name still leads to the file begin()
/// was told of: not through a link put in its place, nor onto a new file.
class FileReplacement {
 public:
  explicit FileReplacement(FileSystem& files) : files_(files) {}
  ~FileReplacement() { abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Starts a new version of `target`. A target that is there but is not a
  /// regular file is refused (access_refused) before anything is made.
  FileFault begin(std::string_view target);
  /// The same, for the target file_facts() told of just now.
  FileFault begin(const FileFacts& target);
  FileFault write(std::string_view bytes);
  /// Appends the bytes of `from`, from `offset` to its end.
  FileFault append_from(FileHandle from, std::uint64_t offset);
  /// Puts the new version in the target's place; with `durable`, it is on
  /// the disk when this returns. Whether or not it succeeds, nothing of the
  /// replacement is left behind but a journal a kill or a failure cut short.
  FileFault commit(bool durable);
  /// Drops an unfinished new version: the target stays as it was.
  void abandon();

  // commit() in steps, for a set of files that must change together: every
  // member prepared, then every rename one after another, then every finish.

  /// The new version is whole, and with `durable` on the disk, under a name
  /// of its own; nothing of the target has changed yet.
  FileFault prepare(bool durable);
  /// The rename a prepared replacement takes its place with: from its own
  /// name to the target's, or in place to its journal's. Empty before prepare().
  struct Rename {
    std::string from;
    std::string to;
  };
  std::optional<Rename> pending_rename() const;
  /// Where the new version's bytes go, as begin() found it.
  const std::string& target() const { return target_.path; }
  /// Carries out pending_rename(); with `durable`, the new name is on the disk.
  FileFault take_name(bool durable);
  /// After take_name(): in place, writes the journal over the target. Leaves
  /// nothing behind but a journal a kill or a failure cut short.
  FileFault finish(bool durable);

 private:
  FileFault begin_journal();
  FileFault begin_beside();
  FileFault take_place(bool durable);
  FileFault write_in_place(bool durable);

  FileSystem& files_;
  FileFacts target_;
  std::optional<FileHandle> handle_;  // the new version
  std::string temporary_;             // its name, until it takes the target's or the journal's
  std::string journal_;               // in place: the name the new version takes before the target's bytes
  bool prepared_ = false;
  bool named_ = false;  // take_name() has given the new version its name
};

/// The two names a file of the run's own about `target` (a FileFacts::path)
/// may take, `mark` after the target's name: beside it, and here, where a
/// hash of the whole path keeps targets of one name in two directories apart.
std::vector<std::string> own_names(const std::string& target, std::string_view mark);
/// The names a rewrite in place of `target` may keep its journal under, in
/// the order the run tries them.
std::vector<std::string> journal_names(const std::string& target);

/// The journal of an unfinished rewrite of `target` in place, as file_facts()
/// gives the target; empty when there is none. Only the run's own counts: a
/// regular file of one name, the running user's or root's, that names the
/// target in its header, in one of the two places the run puts journals.
std::optional<std::string> unfinished_rewrite(FileSystem& files, const FileFacts& target);
/// What stands in the name of a journal of `target` but is none of the
/// run's own: never played, never removed, and no journal is put there.
struct StrangeJournal {
  enum class Why { not_a_file, link, other_owner, other_names, other_target };
  std::string path;
  Why why;
  FileFacts facts;          // of what the name holds, links followed
  std::uint32_t owner = 0;  // of the name itself: for a link, the link's
};
std::vector<StrangeJournal> strange_journals(FileSystem& files, const FileFacts& target);
/// Why what `facts` tell of, in the name of a journal of the run's (of a
/// rewrite or of a set), is none of the run's own; nothing for a file the
/// run may play or replace.
std::optional<StrangeJournal::Why> strangeness(FileSystem& files, const FileFacts& facts);
/// Finishes a rewrite of `target` in place that a kill cut short, from its
/// journal, and removes the journal. Whether the target is whole again; true
/// when there was nothing to finish.
bool finish_rewrite(FileSystem& files, std::string_view target);
/// The same, for the target file_facts() told of just now.
bool finish_rewrite(FileSystem& files, const FileFacts& target);

}  // namespace daygem
