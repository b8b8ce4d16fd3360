/*
 * Judges whether a screen may be copied into the display file, from its name, the facts of its
 * file and the path it resolves to. judge_screen runs the tests in order and returns at the first
 * refusal; those about where the file lies apply only to a run as root, while the comparison of
 * readers applies to every regular file.
 */
#include "screens/screen_source.h"

#include "screens/screen_paths.h"
#include "text/ascii.h"

namespace daygem {

namespace {

bool has_drive_letter(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && ascii_upper(name[0]) >= 'A' && ascii_upper(name[0]) <= 'Z';
}

constexpr std::uint32_t owner_read = 0400;
constexpr std::uint32_t group_read = 040;
constexpr std::uint32_t other_read = 04;
// What the run's replacement gives a display file that is not there yet.
constexpr std::uint32_t new_file_mode = 0644;

}  // namespace

bool leaves_screen_directory(const ScreenConfig& config, std::string_view name) {
  // Without a source directory the name is the whole path, so a drive or a leading separator takes
  // it out of the current directory.
  if (config.source_dir.empty() && (has_drive_letter(name) || (!name.empty() && is_path_separator(name.front()))))
    return true;
  std::size_t start = 0;
  // Runs one step past the end so the last component, with no separator after it, is compared too:
  // "A\.." is caught, "..A" is not.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !is_path_separator(name[i])) continue;
    // Even "SUB\..\X" goes through whatever SUB leads to.
    if (name.substr(start, i - start) == "..") return true;
    start = i + 1;
  }
  return false;
}

// Compares text only, so both paths must already be resolved. The separator test keeps "/a/bc"
// from counting as within "/a/b".
bool lies_within(std::string_view path, std::string_view directory) {
  if (directory.empty() || path.size() <= directory.size() || !path.starts_with(directory)) return false;
  return is_path_separator(directory.back()) || is_path_separator(path[directory.size()]);
}

// Whoever can read the display file must be able to read the screen already: a 0640 screen fails
// under a 0644 display, since others read only the latter. An owner of 0 needs no read bit.
bool readers_covered(const FileFacts& screen, const FileFacts& display) {
  if (screen.mode == 0 && display.mode == 0) return true;
  const bool everyone = (screen.mode & other_read) != 0;
  const bool shared_group = (screen.mode & group_read) != 0 && screen.group == display.group;
  if ((display.mode & other_read) != 0 && !everyone) return false;
  if ((display.mode & group_read) != 0 && !everyone && !shared_group) return false;
  const bool owner_reads = display.owner == screen.owner && (screen.mode & owner_read) != 0;
  return display.owner == 0 || everyone || shared_group || owner_reads;
}

// A missing entry reported with any other fault doesn't count, as the look itself failed.
bool nothing_there(const FileFacts& facts) {
  return facts.kind == EntryKind::missing && (facts.fault == FileFault::none || facts.fault == FileFault::file_missing);
}

bool screen_missing(FileSystem& files, const ScreenConfig& config, std::string_view name) {
  return nothing_there(files.file_facts(screen_path(config, name)));
}

ScreenJudgement judge_screen(FileSystem& files, const ScreenConfig& config, std::string_view name,
                             const FileFacts& display) {
  ScreenJudgement judged;
  const std::string path = screen_path(config, name);
  const bool as_root = files.runs_as_root();
  // Looked at without opening, so that the check can say what it is.
  judged.facts = files.file_facts(path);
  if (judged.facts.kind == EntryKind::regular) judged.real_path = files.real_path(path);
  if (as_root && leaves_screen_directory(config, name)) {
    judged.refusal = ScreenRefusal::climbs_out;
    return judged;
  }
  if (as_root && judged.facts.refused_link) {
    judged.refusal = ScreenRefusal::planted_link;
    return judged;
  }
  if (judged.facts.kind != EntryKind::regular) return judged;  // the open says what it is
  if (as_root) {
    const std::string directory = files.real_path(config.source_dir.empty() ? "." : config.source_dir);
    // A system that tells neither has nothing to compare; one that tells only one is not believed.
    const bool untold = judged.real_path.empty() && directory.empty();
    // With just one of the paths empty, lies_within gives false and the screen is refused.
    if (!untold && !lies_within(judged.real_path, directory)) {
      judged.refusal = ScreenRefusal::leads_outside;
      return judged;
    }
  }
  FileFacts readers = display;
  // A screen of mode 0 keeps both modes 0, which readers_covered accepts at once.
  if (display.kind == EntryKind::missing) readers.mode = judged.facts.mode == 0 ? 0 : new_file_mode;
  if (!readers_covered(judged.facts, readers)) judged.refusal = ScreenRefusal::wider_readers;
  return judged;
}

}  // namespace daygem
