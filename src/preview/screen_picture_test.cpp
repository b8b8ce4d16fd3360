/*
 * Draws short ANSI strings with draw_ansi and checks the cell bytes, the PNG and the refusal of an
 * empty screen.
 */
#include "preview/screen_picture.h"

#include <gtest/gtest.h>

namespace daygem {
namespace {

TEST(ScreenPicture, CellsBecomeBytePairsWithoutBlink) {
  ScreenArt art = draw_ansi("\x1b[1;5;33;44mA\x1b[0m\xdb");
  std::string cells = art_as_binary(art);
  // The whole row, not just the two cells drawn.
  ASSERT_EQ(cells.size(), 2u * art_columns);
  // Bright yellow 14 on blue 1 is 0x1E; blink would add 0x80, which art without iCE colours loses.
  EXPECT_EQ(cells.substr(0, 6), std::string("A\x1e\xdb\x07 \x07"));
}

TEST(ScreenPicture, APictureIsAPngOfEightyColumnsInTheCodePage437Font) {
  Picture picture = picture_of(draw_ansi("\x1b[44mX\r\n\xc9\xcd\xbb\r\nlast"));
  ASSERT_EQ(picture.error, "");
  ASSERT_GT(picture.png.size(), 8u);
  EXPECT_EQ(picture.png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 3 * 16);
}

TEST(ScreenPicture, AScreenWithNothingToSeeGetsANote) {
  Picture picture = picture_of(draw_ansi("   \r\n"));
  EXPECT_TRUE(picture.png.empty());
  EXPECT_NE(picture.error, "");
}

}  // namespace
}  // namespace daygem
