// Phrases the check's reports and views share, each written once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/read_config.h"
#include "platform/platform.h"

namespace daygem {

/// "line 7", "lines 3, 5", "lines 1-9".
std::string line_list(std::vector<int> lines);

/// "line 4", "lines 1-9".
std::string line_range(int first, int last);

/// The count as the run prints it: "3", "2.5", "-5".
std::string count_text(float count);

/// "the board's name", "screen 2 of the list", ...
std::string field_words(ConfigField field, std::size_t entry = 0);

/// "ERROR # 53, File not found".
std::string error_words(int number);

/// "a FIFO", "a device", "a directory", "something".
std::string_view kind_words(EntryKind kind);

/// "1 screen", "2 screens".
std::string counted(std::size_t n, std::string_view one, std::string_view many);

/// " in /srv/bbs, the current directory", where a directory prefix of the
/// configuration is read from it (as every relative one is); empty for one
/// from the root, or where the current directory can't be told.
std::string from_current(std::string_view prefix, const std::string& current_directory);

/// "0664".
std::string mode_text(std::uint32_t mode);

/// "33.3%": a share of the day's times.
std::string share_text(std::int32_t times);

}  // namespace daygem
