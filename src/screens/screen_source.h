// Whether a screen is the board's to copy into the display file: a name or
// a link another user wrote must not make the run hand out a file it can
// read and the display file's readers can't.
#pragma once

#include <string>
#include <string_view>

#include "core/screen_config.h"
#include "platform/platform.h"

namespace daygem {

/// Why a screen is refused; none for one the run copies.
enum class ScreenRefusal {
  none,
  climbs_out,     // as root: the name leaves the screen directory ("..", or from the root, or a drive)
  leads_outside,  // as root: the file it reaches lies outside the screen directory
  planted_link,   // as root: a link on the way another user could have planted
  wider_readers,  // the display file has readers the screen has not
};

struct ScreenJudgement {
  ScreenRefusal refusal = ScreenRefusal::none;
  FileFacts facts;        // the screen's, links followed
  std::string real_path;  // the file it reaches, from the root; empty when unknown
  bool refused() const { return refusal != ScreenRefusal::none; }
};

/// The name leaves the screen directory: a ".." part anywhere, or, where the
/// screens lie in the current directory, a name from the root or a drive.
bool leaves_screen_directory(const ScreenConfig& config, std::string_view name);

/// `path` lies somewhere below the directory `directory`, both from the root.
bool lies_within(std::string_view path, std::string_view directory);

/// Whoever can read the display file can read the screen too. The display
/// file's readers: its owner (unless root, who reads everything), who may
/// always change its mode; its group's members with the group's read bit;
/// everyone with the others' read bit. A screen's readers: its owner, its
/// group's members with the group's read bit (the display file's owner
/// counted among them when the two files share a group), everyone with the
/// others' read bit. Where the system keeps no modes (both 0) nothing is told.
bool readers_covered(const FileFacts& screen, const FileFacts& display);

/// Nothing at all is there under the name, as `facts` tell: the day's next
/// holiday may have its screen. One that can't be looked at is not missing.
bool nothing_there(const FileFacts& facts);
/// The same of the screen the run names `name`.
bool screen_missing(FileSystem& files, const ScreenConfig& config, std::string_view name);

/// The one judgement of the screen `name` against the display file it is
/// copied into (`display`, as file_facts gives it; a missing one is judged as
/// the new file the run makes, readable by all). The rules on names and links
/// hold for a run as root, the one on readers for every run.
ScreenJudgement judge_screen(FileSystem& files, const ScreenConfig& config, std::string_view name,
                             const FileFacts& display);

}  // namespace daygem
