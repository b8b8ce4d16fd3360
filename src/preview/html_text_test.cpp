/*
 * Compares html_text() with the exact bytes expected: 0xDB, the full block, must come out as its
 * three UTF-8 bytes E2 96 88.
 */
#include "preview/html_text.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

TEST(HtmlText, EscapedAndShownAsTheBoardShowsIt) {
  struct Case {
    std::string text;
    std::string html;
  } cases[] = {
      {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
      {"a&b \"q\"", "a&amp;b &quot;q&quot;"},
      {"\x1b]0;t\x07", "^[]0;t^G"},
      {"\xdb\xc9", "\xe2\x96\x88\xe2\x95\x94"},
  };
  for (const Case& c : cases) EXPECT_EQ(html_text(c.text), c.html) << c.text;
}

}  // namespace
}  // namespace daygem
