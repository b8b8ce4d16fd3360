// The configuration reader over an arbitrary DAYGEM.CFG.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/read_config.h"
#include "core/errors.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  daygem::MemoryFileSystem files;
  files.files[daygem::config_file_name] = std::string(reinterpret_cast<const char*>(data), size);
  daygem::TextFile file(files);
  daygem::ScreenConfig config;
  try {
    read_config(file, daygem::config_file_name, config);
  } catch (const daygem::RunError& raised) {
    int n = raised.number();
    FUZZ_CHECK(n == daygem::error::input_past_end || n == daygem::error::illegal_function_call ||
               n == daygem::error::overflow);
    return 0;
  }
  FUZZ_CHECK(!file.is_open());
  FUZZ_CHECK(files.open_handles() == 0);
  FUZZ_CHECK(std::isfinite(config.random_count));
  // Every entry took a line of its own, so a whole count below the file's size is read in full.
  double entries = config.random_count >= 1 ? std::floor(config.random_count) : 0;
  FUZZ_CHECK(entries <= static_cast<double>(size));
  FUZZ_CHECK(config.random_files.size() == static_cast<std::size_t>(entries));
  return 0;
}
