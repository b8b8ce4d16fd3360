#include "console/number_text.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

TEST(NumberText, Integers) {
  struct Case {
    std::int16_t value;
    const char* text;
  } cases[] = {{53, " 53 "}, {0, " 0 "}, {-3, "-3 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const Case& c : cases) EXPECT_EQ(integer_text(c.value), c.text) << c.value;
}

TEST(NumberText, Singles) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {5, " 5 "},
      {-3, "-3 "},
      {0.5f, " .5 "},
      {2.5f, " 2.5 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {12345678, " 1.234568E+07 "},
      {1000000, " 1000000 "},
      {10000000, " 1E+07 "},
      {1e-7f, " .0000001 "},
      {1e-8f, " 1E-08 "},
      {100, " 100 "},
      {0.1f, " .1 "},  // 0.100000001490116... keeps seven digits
      {1.0f / 3, " .3333333 "},
      {2.0f / 3, " .6666667 "},      // half up on the eighth digit
      {12345675, " 1.234568E+07 "},  // exact half rounds up, not to even
      {12345665, " 1.234567E+07 "},
      {9999999.5f, " 1E+07 "},  // rounding carries into a new digit
      {123.456f, " 123.456 "},
      {-86399.99f, "-86399.99 "},
      {3.4028235e38f, " 3.402823E+38 "},
      {1e-40f, " 9.999946E-41 "},  // a denormal keeps its exact digits
      {1234567.5f, " 1234568 "},
  };
  for (const Case& c : cases) EXPECT_EQ(single_text(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace daygem
