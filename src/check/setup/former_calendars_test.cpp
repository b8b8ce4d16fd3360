#include "check/setup/former_calendars.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

// scripts/former-calendars makes the table with the same digest: FNV-1a's
// published values, and a byte over 0x7f taken unsigned.
TEST(FormerCalendars, DigestIsFnv1a64) {
  const struct {
    std::string_view bytes;
    std::uint64_t digest;
  } cases[] = {
      {"", 0xcbf29ce484222325ULL},
      {"a", 0xaf63dc4c8601ec8cULL},
      {"foobar", 0x85944171f73967e8ULL},
      {"\xff", 0xaf64724c8602eb6eULL},
  };
  for (const auto& c : cases) EXPECT_EQ(calendar_digest(c.bytes), c.digest) << c.bytes;
}

}  // namespace
}  // namespace daygem
