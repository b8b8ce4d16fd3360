// A screen as the run leaves it in the display file: read through the run's
// channel and stamped by the run's own stamp, piece by piece, so that a
// screen of any size takes little memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "preview/ansi_art.h"
#include "preview/board_codes.h"

namespace daygem {

struct InstalledRead {
  int error = 0;  // what reading the screen raised; 0 when it was read to its end
  /// The file is not what was read: removed, or of another size, by the
  /// time its end was read. What was handed on is then no whole screen.
  enum class Change { none, removed, changed };
  Change change = Change::none;
  std::uint64_t handed = 0;  // bytes handed on, stamped line 1 included

  bool whole() const { return error == 0 && change == Change::none; }
};

/// Hands what the display file holds once the screen at `path` is
/// installed, the stamped line 1 and then the rest, to `take` piece by piece.
InstalledRead stream_installed(FileSystem& files, const std::string& path,
                               const std::function<void(std::string_view)>& take);

/// Why a screen read by stream_installed is not shown, its name left out:
/// "can't be read: ERROR # 75"; empty when it was read whole.
std::string unread_words(const InstalledRead& read);

struct InstalledBytes {
  std::string bytes;  // what the display file holds, when read whole and no more than asked
  InstalledRead read;
  bool too_large = false;  // more than asked: nothing kept, the screen is to be streamed
};

/// What stream_installed hands on, kept whole where it comes to at most
/// `most` bytes, for drawing where no file is at hand.
InstalledBytes read_installed(FileSystem& files, const std::string& path, std::size_t most);

struct InstalledArt {
  ScreenArt art;  // drawn only when the read is whole
  std::vector<UndrawnCode> undrawn;
  InstalledRead read;
};

/// The screen drawn as installed, in `family`'s codes: read twice where the
/// SAUCE record at its end turns on iCE colours that the cells drawn before depend on.
InstalledArt draw_installed(FileSystem& files, const std::string& path, CodeFamily family = CodeFamily::ansi,
                            const BoardValues& values = {});

}  // namespace daygem
