#include "config/read_config.h"

#include <cstddef>

namespace daygem {

namespace {

/// Notes where each field's read begins and, when it succeeds, ends.
struct Trace {
  TextFile& file;
  std::vector<FieldRead>* reads;

  template <typename Read>
  auto operator()(ConfigField field, std::size_t entry, Read read) {
    if (reads) reads->push_back({field, entry, file.position(), std::nullopt});
    auto value = read();
    if (reads) reads->back().end = file.position();
    return value;
  }
};

}  // namespace

void read_config(TextFile& file, std::string_view name, ScreenConfig& config, std::vector<FieldRead>* reads) {
  Trace trace{file, reads};
  auto line = [&] { return file.read_line(); };
  file.open_read(name);
  config.from_name = trace(ConfigField::from_name, 0, line);
  config.welcome_name = trace(ConfigField::welcome_name, 0, line);
  config.target_file = trace(ConfigField::target_file, 0, line);
  config.source_dir = trace(ConfigField::source_dir, 0, line);
  config.target_dir = trace(ConfigField::target_dir, 0, line);
  config.random_count = trace(ConfigField::random_count, 0, [&] { return file.read_number(); });
  // A single-precision counter, as the count itself. Past 2^24 it stops
  // growing, but every pass consumes a line, so the end of the file ends it.
  for (float i = 1; i <= config.random_count; i += 1) {
    auto entry = static_cast<std::size_t>(i) - 1;
    std::string name = trace(ConfigField::random_file, entry + 1, line);
    if (entry < config.random_files.size())
      config.random_files[entry] = std::move(name);
    else
      config.random_files.push_back(std::move(name));
  }
  file.close();
}

}  // namespace daygem
