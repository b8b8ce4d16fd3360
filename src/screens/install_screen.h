// Copying today's screen over the board's display file, and the one recovery.
#pragma once

#include "console/console.h"
#include "platform/platform.h"
#include "core/run_state.h"
#include "textfile/text_file.h"

namespace daygem {

struct Installation {
  RunState& state;
  TextFile& file;
  Console& console;
  Platform& platform;  // the command's interpreter, or the built-in COPY's files
};

/// Probe, copy, stamp.
void install_screen(Installation& run);
/// After the first failure: the notice, then the default screen is probed.
void recover_screen(Installation& run);
/// The check installation starts with: the screen at `path` can be opened.
/// Raises what the open raises; nothing is read.
void probe_screen(TextFile& file, const std::string& path);

}  // namespace daygem
