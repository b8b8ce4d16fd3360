// Reading DAYGEM.CFG (or the file --config names) from the current directory.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "core/screen_config.h"
#include "textfile/text_file.h"

namespace daygem {

/// The fields of the file, in the order they are read.
enum class ConfigField {
  from_name,
  welcome_name,
  target_file,
  source_dir,
  target_dir,
  random_count,
  random_file,
};

/// Where the reader took one field from, as byte offsets into the file.
struct FieldRead {
  ConfigField field;
  std::size_t entry = 0;           // 1-based, for random_file
  std::size_t begin = 0;           // where its read began
  std::optional<std::size_t> end;  // where it ended; empty when the read raised an error
};

/// Fills `config` field by field in file order; a field not reached when
/// an error strikes keeps its earlier value. With `reads`, also tells where
/// each field read began and ended, so a report can name the file's lines.
void read_config(TextFile& file, std::string_view name, ScreenConfig& config, std::vector<FieldRead>* reads = nullptr);

}  // namespace daygem
