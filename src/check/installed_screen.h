// A screen as the run leaves it in the display file: read through the run's
// channel and stamped by the run's own stamp, in memory.
#pragma once

#include <string>

#include "platform/platform.h"

namespace daygem {

struct InstalledBytes {
  std::string bytes;  // what the display file holds once the screen is installed
  int error = 0;      // what reading the screen raised; 0 when it was read
};

InstalledBytes installed_bytes(FileSystem& files, const std::string& path);

}  // namespace daygem
