#include "preview/screen_picture.h"

#include <ansilove.h>
#include <sys/mman.h>

namespace daygem {

namespace {

constexpr int glyph_width = 8;
constexpr int glyph_height = 16;

}  // namespace

std::string art_as_binary(const ScreenArt& art) {
  std::string bytes;
  bytes.reserve(art.rows.size() * art_columns * 2);
  for (const ArtRow& row : art.rows) {
    for (const Cell& cell : row) {
      bytes += static_cast<char>(cell.ch);
      bytes += static_cast<char>(cell.attribute & 0x7F);
    }
  }
  return bytes;
}

Picture picture_of(const ScreenArt& art) {
  Picture picture;
  std::string cells = art_as_binary(art);
  if (cells.empty()) {
    picture.error = "the screen shows nothing";
    return picture;
  }
  ansilove_ctx context;
  ansilove_options options;
  if (ansilove_init(&context, &options) != 0) {
    picture.error = "libansilove would not start";
    return picture;
  }
  options.columns = art_columns;
  options.font = ANSILOVE_FONT_CP437;
  options.bits = glyph_width;
  // The library reads the cells where they lie; it maps nothing of its own.
  context.buffer = reinterpret_cast<std::uint8_t*>(cells.data());
  context.length = cells.size();
  if (ansilove_binary(&context, &options) == 0 && context.png.buffer && context.png.length > 0) {
    picture.png.assign(reinterpret_cast<const char*>(context.png.buffer), static_cast<std::size_t>(context.png.length));
    picture.width = art_columns * glyph_width;
    picture.height = static_cast<int>(art.rows.size()) * glyph_height;
  } else {
    const char* why = ansilove_error(&context);
    picture.error = std::string("libansilove: ") + (why ? why : "no picture");
  }
  // Keeps ansilove_clean from unmapping cells it never mapped.
  context.buffer = static_cast<std::uint8_t*>(MAP_FAILED);
  context.maplen = 0;
  ansilove_clean(&context);
  return picture;
}

}  // namespace daygem
