/*
 * Checks read_sauce against a table of byte strings: some ending in a record built by sauce_bytes,
 * then inputs where none may be found. A loop compares each result with the expected record field
 * by field.
 */
#include "preview/sauce_record.h"

#include <gtest/gtest.h>

#include "support/sauce_fixture.h"

namespace daygem {
namespace {

TEST(SauceRecord, TheFieldsAndTheIceFlagOfTheLast128Bytes) {
  struct Case {
    const char* name;
    // A literal with NULs needs its length: with 5, both zeros after "Tr\xe9" stay; without it the
    // string would end at 3 bytes.
    std::string bytes;
    std::optional<SauceRecord> want;
  } cases[] = {
      {"a record with iCE colours", "art\x1a" + sauce_bytes("Winter", "Jane", "Owls", true),
       SauceRecord{"Winter", "Jane", "Owls", true}},
      {"without the flag, and empty fields", "art\x1a" + sauce_bytes("", "Jane", "", false),
       SauceRecord{"", "Jane", "", false}},
      {"NUL padding and code page 437 bytes", "\x1a" + sauce_bytes(std::string("Tr\xe9\0\0", 5), "J", "G", false),
       SauceRecord{"Tr\xe9", "J", "G", false}},
      {"the flag of a screen that is no character screen is no iCE", sauce_bytes("T", "A", "G", true, /*data_type=*/5),
       SauceRecord{"T", "A", "G", false}},
      {"no record", "art\r\n", std::nullopt},
      {"a record that is not at the end", sauce_bytes("T", "A", "G", true) + "more", std::nullopt},
      {"too short for one", "SAUCE00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<SauceRecord> got = read_sauce(c.bytes);
    // Stops the test on a mismatch, so that neither optional is read below while empty.
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (!got) continue;
    EXPECT_EQ(got->title, c.want->title);
    EXPECT_EQ(got->author, c.want->author);
    EXPECT_EQ(got->group, c.want->group);
    EXPECT_EQ(got->ice, c.want->ice);
  }
}

}  // namespace
}  // namespace daygem
