// What DAYGEM.CFG tells the program, field by field in file order.
#pragma once

#include <string>
#include <vector>

namespace daygem {

/// The configuration a run reads unless told another.
inline constexpr const char* config_file_name = "DAYGEM.CFG";

struct ScreenConfig {
  std::string from_name;
  std::string welcome_name;
  std::string target_file;
  std::string source_dir;  // joined directly in front of a screen name
  std::string target_dir;  // joined directly in front of target_file
  float random_count = 0;
  std::vector<std::string> random_files;  // entry 1 is random_files[0]
};

}  // namespace daygem
