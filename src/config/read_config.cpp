#include "config/read_config.h"

#include <cstddef>

namespace daygem {

void read_config(TextFile& file, ScreenConfig& config) {
  file.open_read(config_file_name);
  config.from_name = file.read_line();
  config.welcome_name = file.read_line();
  config.target_file = file.read_line();
  config.source_dir = file.read_line();
  config.target_dir = file.read_line();
  config.random_count = file.read_number();
  // A single-precision counter, as the count itself. Past 2^24 it stops
  // growing, but every pass consumes a line, so the end of the file ends it.
  for (float i = 1; i <= config.random_count; i += 1) {
    auto entry = static_cast<std::size_t>(i) - 1;
    std::string name = file.read_line();
    if (entry < config.random_files.size()) config.random_files[entry] = std::move(name);
    else config.random_files.push_back(std::move(name));
  }
  file.close();
}

}  // namespace daygem
