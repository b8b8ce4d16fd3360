// One screen as the run meets it: whether it opens, what its stamp keeps of
// line 1, and why the run would refuse it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/screen_config.h"
#include "platform/platform.h"
#include "screens/run_command.h"
#include "screens/screen_source.h"

namespace daygem {

struct ScreenCheck {
  std::string name;    // as the run names it
  std::string path;    // where the run opens it
  int open_error = 0;  // what the run's probe raises; 0 when the screen opens
  bool empty = false;  // it opens, but the stamp would find no first line
  std::size_t command_length = 0;
  EntryKind kind = EntryKind::regular;  // a FIFO or a device is never opened
  bool nothing_there = false;           // no file at all: the day's next holiday may stand in
  std::string identity{};               // the same for every name of the file
  /// Line 1 as the stamp treats it: what it keeps, and what its credit takes
  /// the place of (empty when nothing, or an earlier credit, is replaced).
  std::string first_line_kept{};
  std::string first_line_replaced{};
  /// What the stamp raises reading line 1 (5 for a line over 32767 bytes),
  /// after the copy; the run then recovers as for a missing screen.
  int stamp_error = 0;
  bool climbs_out = false;  // its name leads out of the screen directory ("..\..\SECRET.TXT")
  std::string real_path{};  // the file it is, from the root; empty when unknown
  /// Why the run never copies it (judge_screen); the probe then raises 75.
  ScreenRefusal refusal = ScreenRefusal::none;
  std::string link_target{};       // what the screen, a link, holds as written
  std::string link_owner{};        // by name: who owns a link the run refuses
  std::string owner{};             // by name: who owns the file it reaches
  std::uint32_t mode = 0;          // of the file it reaches
  std::uint32_t display_mode = 0;  // of the display file it would be copied into
  bool refused() const { return refusal != ScreenRefusal::none; }

  /// A FIFO, a device or the like: no screen the run can install.
  bool irregular() const { return is_special(kind); }
  bool there() const { return open_error == 0 && !empty && !irregular() && stamp_error == 0; }
  bool fits() const { return command_length <= max_command_length; }
  bool installs() const { return there() && fits(); }
};

/// The screen `name` as the run meets it, copied into the display file of `display`.
ScreenCheck check_screen(FileSystem& files, const ScreenConfig& config, std::string_view name,
                         const FileFacts& display);

}  // namespace daygem
