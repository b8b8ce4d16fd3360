// The paths of an installation and the command that copies one over the other.
#pragma once

#include <string>
#include <string_view>

#include "core/screen_config.h"

namespace daygem {

inline constexpr const char* default_screen_name = "DAYGEM.BBS";
/// The same file as the default screen, named as the recovery names it.
inline constexpr const char* recovery_screen_name = "daygem.bbs";

/// A directory prefix carries its own separator, so names join with nothing between.
inline std::string screen_path(const ScreenConfig& config, std::string_view screen_name) {
  return config.source_dir + std::string(screen_name);
}

/// Whether `prefix` can stand in front of a name: empty (the current
/// directory), or ending in a separator or a drive's colon.
inline bool is_directory_prefix(std::string_view prefix) {
  return prefix.empty() || prefix.back() == '\\' || prefix.back() == '/' || prefix.back() == ':';
}

inline std::string display_path(const ScreenConfig& config) { return config.target_dir + config.target_file; }

/// "COPY C:\WC\HOLIDAY\XMAS.BBS C:\WC\DISP\WELCOME1.BBS"
inline std::string copy_command(const ScreenConfig& config, std::string_view screen_name) {
  return "COPY " + screen_path(config, screen_name) + " " + display_path(config);
}

}  // namespace daygem
