#include "check/model/config_reading.h"

#include <gtest/gtest.h>

#include "platform/memory/memory_platform.h"

namespace daygem {
namespace {

TEST(CheckConfig, LineNumbersCountEveryKindOfLineEnd) {
  MemoryFileSystem files;
  // CR LF, LF alone, CR alone: three line ends, as an editor shows them.
  files.files["DAYGEM.CFG"] = "A\r\nB\nC\rD\r\nE\r\nF\r\n0\r\n";
  ConfigReading reading = read_config_for_check(files);
  EXPECT_EQ(reading.error, 0);
  EXPECT_EQ(reading.config.welcome_name, "B\nC");
  EXPECT_EQ(reading.line_of(ConfigField::welcome_name), 2);
  EXPECT_EQ(reading.line_of(ConfigField::target_file), 4);
  EXPECT_EQ(reading.line_of(ConfigField::random_count), 7);
  EXPECT_EQ(reading.lf_only_lines(), std::vector<int>{2});
}

}  // namespace
}  // namespace daygem
