// The users and groups besides root that the tests running as root give
// files to or run as; taken by number, none needs to exist.
#pragma once

#include <sys/types.h>

namespace daygem::testing {

/// Another user, who plants links, journals and lock files.
inline constexpr uid_t mallory = 4321;
/// A group the board's directories are shared with, mallory among its members.
inline constexpr gid_t board_group = 4400;

}  // namespace daygem::testing
