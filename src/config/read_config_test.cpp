#include "config/read_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/memory/memory_platform.h"
#include "support/raised_error.h"

namespace daygem {
namespace {

const std::string head = "THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nC:\\WC\\HOLIDAY\\\r\nC:\\WC\\DISP\\\r\n";

std::string numbered_lines(int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += "S" + std::to_string(i) + ".BBS\r\n";
  return lines;
}

std::vector<std::string> numbered_names(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("S" + std::to_string(i) + ".BBS");
  return names;
}

ScreenConfig sample(float count, std::vector<std::string> files) {
  return {"THE NIGHT OWL",  "SYSOP JANE", "WELCOME1.BBS",  "C:\\WC\\HOLIDAY\\",
          "C:\\WC\\DISP\\", count,        std::move(files)};
}

struct Case {
  const char* name;
  std::string bytes;
  int error;  // 0: read cleanly
  ScreenConfig expected;
};

const Case cases[] = {
    {"the sample", head + "2\r\nSPRING1.BBS\r\nSUMMER1.BBS\r\n", 0, sample(2, {"SPRING1.BBS", "SUMMER1.BBS"})},
    {"six lines, count 0", head + "0\r\n", 0, sample(0, {})},
    {"lines after the last entry are ignored", head + "1\r\nA.BBS\r\nB.BBS\r\n", 0, sample(1, {"A.BBS"})},
    {"count 3, two names", head + "3\r\nA.BBS\r\nB.BBS\r\n", 62, sample(3, {"A.BBS", "B.BBS"})},
    {"fractional count", head + "2.5\r\nA.BBS\r\nB.BBS\r\nC.BBS\r\n", 0, sample(2.5f, {"A.BBS", "B.BBS"})},
    {"negative count", head + "-5\r\nA.BBS\r\n", 0, sample(-5, {})},
    {"count without digits", head + "NONE\r\nA.BBS\r\n", 0, sample(0, {})},
    {"text after the count and a blank is entry 1", head + "2 A.BBS\r\nB.BBS\r\n", 0, sample(2, {"A.BBS", "B.BBS"})},
    {"text after the count and a comma is entry 1", head + "1,A.BBS\r\n", 0, sample(1, {"A.BBS"})},
    {"count above 100", head + "150\r\n" + numbered_lines(150), 0, sample(150, numbered_names(150))},
    {"huge count", head + "1E30\r\n" + numbered_lines(3), 62, sample(1e30f, numbered_names(3))},
    {"count past where the counter stops growing", head + "3E7\r\n" + numbered_lines(3), 62,
     sample(3e7f, numbered_names(3))},
    {"trailing blanks kept",
     " THE NIGHT OWL  \r\nSYSOP JANE \r\nW.BBS\r\n\r\n\r\n0\r\n",
     0,
     {" THE NIGHT OWL  ", "SYSOP JANE ", "W.BBS", "", "", 0, {}}},
    {"lines ending in LF alone",
     "THE NIGHT OWL\nSYSOP JANE\nW.BBS\n\n\n0\n",
     62,
     {"THE NIGHT OWL\nSYSOP JANE\nW.BBS\n\n\n0\n", "", "", "", "", 0, {}}},
    {"short file", "THE NIGHT OWL\r\nSYSOP JANE\r\n", 62, {"THE NIGHT OWL", "SYSOP JANE", "", "", "", 0, {}}},
    {"no count line", head, 62, sample(0, {})},
    {"count beyond single range", head + "1E39\r\n", 6, sample(0, {})},
};

void expect_config(const ScreenConfig& got, const ScreenConfig& expected) {
  EXPECT_EQ(got.from_name, expected.from_name);
  EXPECT_EQ(got.welcome_name, expected.welcome_name);
  EXPECT_EQ(got.target_file, expected.target_file);
  EXPECT_EQ(got.source_dir, expected.source_dir);
  EXPECT_EQ(got.target_dir, expected.target_dir);
  EXPECT_EQ(got.random_count, expected.random_count);
  EXPECT_EQ(got.random_files, expected.random_files);
}

int read_raising(TextFile& file, ScreenConfig& config) {
  return raised_by([&] { read_config(file, config_file_name, config); });
}

TEST(ReadConfig, Cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileSystem files;
    files.files["DAYGEM.CFG"] = c.bytes;
    TextFile file(files);
    ScreenConfig config;
    EXPECT_EQ(read_raising(file, config), c.error);
    expect_config(config, c.expected);
    EXPECT_EQ(file.is_open(), c.error != 0) << "closed after a clean read, left open by an error";
  }
}

TEST(ReadConfig, MissingFileIs53AndChangesNothing) {
  MemoryFileSystem files;
  files.files["DAYGEM.CF"] = head + "0\r\n";
  TextFile file(files);
  ScreenConfig config;
  EXPECT_EQ(read_raising(file, config), 53);
  expect_config(config, {});
  EXPECT_FALSE(file.is_open());
}

TEST(ReadConfig, FieldsNotReachedKeepTheirValues) {
  MemoryFileSystem files;
  files.files["daygem.cfg"] = "NEW OWL\r\nNEW JANE\r\n";
  TextFile file(files);
  ScreenConfig config{"OLD OWL", "OLD JANE", "OLD.BBS", "OLD\\", "OLDER\\", 7, {"X.BBS", "Y.BBS"}};
  EXPECT_EQ(read_raising(file, config), 62);
  expect_config(config, {"NEW OWL", "NEW JANE", "OLD.BBS", "OLD\\", "OLDER\\", 7, {"X.BBS", "Y.BBS"}});

  MemoryFileSystem second;
  second.files["DAYGEM.CFG"] = head + "2\r\nFIRST.BBS\r\n";
  TextFile other(second);
  EXPECT_EQ(read_raising(other, config), 62);
  expect_config(config, sample(2, {"FIRST.BBS", "Y.BBS"}));
}

TEST(ReadConfig, TellsWhereEachFieldWasRead) {
  MemoryFileSystem files;
  // Offsets:      0    3    6        13   15     19 21       28
  std::string bytes = "A\r\nB\r\nW.BBS\r\n\r\nD\\\r\n2 X.BBS\r\nY.BBS";
  files.files["DAYGEM.CFG"] = bytes;
  TextFile file(files);
  ScreenConfig config;
  std::vector<FieldRead> reads;
  read_config(file, config_file_name, config, &reads);
  using F = ConfigField;
  struct Expected {
    F field;
    std::size_t entry, begin, end;
  } expected[] = {{F::from_name, 0, 0, 3},     {F::welcome_name, 0, 3, 6}, {F::target_file, 0, 6, 13},
                  {F::source_dir, 0, 13, 15},  {F::target_dir, 0, 15, 19}, {F::random_count, 0, 19, 21},
                  {F::random_file, 1, 21, 28}, {F::random_file, 2, 28, 33}};
  ASSERT_EQ(reads.size(), std::size(expected));
  for (std::size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].field, expected[i].field) << i;
    EXPECT_EQ(reads[i].entry, expected[i].entry) << i;
    EXPECT_EQ(reads[i].begin, expected[i].begin) << i;
    EXPECT_EQ(reads[i].end, expected[i].end) << i;
  }

  // The read that fails is the last one told, without an end.
  files.files["DAYGEM.CFG"] = head + "3\r\nA.BBS\r\n";
  reads.clear();
  EXPECT_EQ(raised_by([&] { read_config(file, config_file_name, config, &reads); }), 62);
  ASSERT_EQ(reads.size(), 8u);
  EXPECT_EQ(reads.back().entry, 2u);
  EXPECT_EQ(reads.back().begin, head.size() + 10);
  EXPECT_FALSE(reads.back().end);
}

}  // namespace
}  // namespace daygem
