// The page's pictures of the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "calendar/date_pieces.h"
#include "check/views/page_view.h"
#include "check/views/page_view_test_support.h"
#include "support/memory_board.h"

namespace daygem {
namespace {

using check_test::board_config;
using check_test::make_board;
using namespace page_test;
using namespace std::chrono;

// Shown at the size libansilove drew them, each linked to its file.
TEST(PlanPage, PicturesAtTheirOwnSizeLinkedToTheirFiles) {
  // The three sizes differ in width or height, so a picture shown with another's size fails, as
  // does one with its width and height swapped.
  struct Size {
    int width, height;
  } sizes[] = {{640, 16}, {640, 400}, {720, 32}};
  MemoryFileSystem files;
  make_board(files);
  Page page(files);
  std::vector<PagePicture>& pictures = page.pictures.pictures;
  // Page only names its pictures and draws none, so the sizes are set by hand, taking turns by
  // index: picture 4 gets sizes[1], 640 by 400.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    pictures[i].width = sizes[i % 3].width, pictures[i].height = sizes[i % 3].height;
  std::string html = page.html();
  // The pattern needs the link directly around the image and both sizes in place. An image without
  // them is not matched here, and the count against "<img " below then differs.
  static const std::regex img(
      "<a href=\"([^\"]+)\"><img src=\"([^\"]+)\" alt=\"[^\"]*\" width=\"([0-9]+)\" "
      "height=\"([0-9]+)\"></a>");
  std::size_t shown = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), img); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    EXPECT_EQ(m[1], m[2]) << "linked to the picture itself";
    auto picture = std::find_if(pictures.begin(), pictures.end(), [&](const PagePicture& p) { return p.file == m[2]; });
    // This must stop the test, since the iterator is dereferenced in the next lines.
    ASSERT_NE(picture, pictures.end()) << m[2];
    EXPECT_EQ(m[3], std::to_string(picture->width)) << m[2];
    EXPECT_EQ(m[4], std::to_string(picture->height)) << m[2];
    ++shown;
  }
  EXPECT_EQ(shown, occurrences(html, "<img "));
  EXPECT_EQ(shown, 34u + 2);
}

// Each picture is of its first day, whose date its codes print; under it
// the codes it is drawn in and what is not drawn, and nothing for ANSI alone.
TEST(PlanPage, UnderAPictureItsCodesAndWhatIsNotDrawn) {
  MemoryFileSystem files;
  make_board(files);
  files.files["DAYGEM.CFG"] = board_config("1", {"SPRING1.BBS"});
  Page page(files);
  const PagePicture& xmas = page.picture_of(page.on(1993y / 12 / 25).shares.front());
  EXPECT_EQ(xmas.day, 1993y / 12 / 25);
  const PagePicture& ordinary = page.picture_of(page.plan.ordinary->shares.front());
  EXPECT_EQ(ordinary.day, 1993y / 1 / 2) << "the first day that is no holiday";
  // Rendered before codes are put on the pictures, so this page shows what a picture with default
  // codes gets: no line at all.
  std::string plain = page.html();
  EXPECT_EQ(occurrences(plain, "drawn as"), 0u);
  EXPECT_EQ(occurrences(plain, "not drawn"), 0u);

  // html() reads these pictures afresh at each call, so changes made here show in the next page.
  for (PagePicture& picture : page.pictures.pictures) {
    if (picture.screen != "XMAS.BBS") continue;
    picture.codes = {CodeFamily::synchronet, false};
    picture.undrawn = {{"^AE", 2}, {"@HANGUP@", 1}};
  }
  // The flag picks the words in brackets: true gives "(--codes pipe)", false above gives "(found
  // in its bytes)".
  page.pictures.pictures.at(0).codes = {CodeFamily::pipe, true};
  std::string html = page.html();
  EXPECT_EQ(occurrences(html, "<small>drawn as Synchronet&#39;s Ctrl-A codes (found in its bytes)</small>"), 1u);
  EXPECT_EQ(occurrences(html, "<small class=\"unseen\">not drawn: ^AE (2 times), @HANGUP@ (once)</small>"), 1u);
  EXPECT_EQ(occurrences(html, "drawn as pipe codes (Mystic, Renegade, WWIV 5) (--codes pipe)"), 1u);
}

}  // namespace
}  // namespace daygem
