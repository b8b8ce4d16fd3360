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
      // UTF-8 throughout, as an editor writes a comment, stays as it is.
      {"D\xc3\xad"
       "a & \xe2\x82\xac \xf0\x9f\x8e\x84",
       "D\xc3\xad"
       "a &amp; \xe2\x82\xac \xf0\x9f\x8e\x84"},
      // Any byte that breaks it makes the whole text code page 437's.
      {"D\xc3\xad"
       "a \xa1",
       "D\xe2\x94\x9c\xc2\xa1"
       "a \xc3\xad"},
      {"\xc3", "\xe2\x94\x9c"},
      {"\xc0\xaf", "\xe2\x94\x94\xc2\xbb"},          // an overlong '/'
      {"\xed\xa0\x80", "\xcf\x86\xc3\xa1\xc3\x87"},  // a surrogate
      {"\xc2\x9b", "\xe2\x94\xac\xc2\xa2"},          // a C1 control
  };
  for (const Case& c : cases) EXPECT_EQ(html_text(c.text), c.html) << c.text;
}

}  // namespace
}  // namespace daygem
