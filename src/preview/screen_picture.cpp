#include "preview/screen_picture.h"

#include <ansilove.h>
#include <sys/mman.h>

#include <algorithm>
#include <mutex>

#include "text/pc_colours.h"

namespace daygem {

namespace {

constexpr int glyph_width = 8;
std::mutex ansi_loader;
constexpr int glyph_height = 16;

bool shows_nothing(const ScreenArt& art) {
  for (std::size_t row = 0; row < art.rows.size(); ++row) {
    for (std::size_t column = 0; column < art_columns; ++column) {
      const Cell& cell = art.rows[row][column];
      if (cell.ch != ' ' || (cell.attribute & 0x70) != 0 || (art.ice && (cell.attribute & 0x80) != 0)) return false;
      if (!art.true_colours.empty() && art.true_colours[row][column].background.value_or(0) != 0) return false;
    }
  }
  return true;
}

/// A 24-bit colour as the loader reads it back: it takes 0 for "none" and
/// a value under 16 for a palette colour, so those move to a green of 1,
/// a step no eye tells apart.
std::uint32_t loader_rgb(std::uint32_t rgb) { return rgb < 16 ? rgb | 0x100 : rgb; }

void append_rgb(std::string& out, int which, std::uint32_t rgb) {
  rgb = loader_rgb(rgb);
  out += "\x1b[" + std::to_string(which) + ';' + std::to_string(rgb >> 16) + ';' + std::to_string((rgb >> 8) & 0xFF) +
         ';' + std::to_string(rgb & 0xFF) + 't';
}

}  // namespace

std::string art_as_binary(const ScreenArt& art) {
  std::string bytes;
  bytes.reserve(art.rows.size() * art_columns * 2);
  const std::uint8_t kept = art.ice ? 0xFF : 0x7F;
  for (const ArtRow& row : art.rows) {
    for (const Cell& cell : row) {
      bytes += static_cast<char>(cell.ch);
      bytes += static_cast<char>(cell.attribute & kept);
    }
  }
  return bytes;
}

std::string art_as_ansi(const ScreenArt& art) {
  std::string bytes;
  std::optional<std::pair<std::uint8_t, TrueColours>> last;
  for (std::size_t row = 0; row < art.rows.size(); ++row) {
    for (std::size_t column = 0; column < art_columns; ++column) {
      Cell cell = art.rows[row][column];
      TrueColours colours = art.true_colours.empty() ? TrueColours{} : art.true_colours[row][column];
      // A black 24-bit colour is the palette's black.
      if (colours.foreground == 0u) colours.foreground.reset();
      if (colours.background == 0u) colours.background.reset();
      int foreground = colours.foreground ? 0 : cell.attribute & 0x0F;
      int background = colours.background ? 0 : (cell.attribute >> 4) & 0x07;
      bool bright_background = art.ice && !colours.background && (cell.attribute & 0x80) != 0;
      auto key = std::make_pair(
          static_cast<std::uint8_t>(foreground | background << 4 | (bright_background ? 0x80 : 0)), colours);
      if (key != last) {
        bytes += "\x1b[0;";
        if (foreground >= 8) bytes += "1;";
        if (bright_background) bytes += "5;";
        bytes += std::to_string(30 + ansi_of_pc_colour[foreground & 7]) + ';' +
                 std::to_string(40 + ansi_of_pc_colour[background]) + 'm';
        if (colours.foreground) append_rgb(bytes, 1, *colours.foreground);
        if (colours.background) append_rgb(bytes, 0, *colours.background);
        last = key;
      }
      // The bytes the loader takes as controls are never cells of a drawing.
      unsigned char ch = cell.ch;
      if (ch == '\t' || ch == '\n' || ch == '\r' || ch == 0x1A || ch == 0x1B) ch = ' ';
      bytes += static_cast<char>(ch);
    }
  }
  return bytes;
}

Picture picture_of(const ScreenArt& art) {
  Picture picture;
  if (art.rows.empty() || shows_nothing(art)) {
    picture.error = "the screen shows nothing";
    return picture;
  }
  bool true_colour = std::any_of(art.true_colours.begin(), art.true_colours.end(), [](const ArtColours& row) {
    return std::any_of(row.begin(), row.end(), [](const TrueColours& c) { return c != TrueColours{}; });
  });
  // The binary format holds only palette colours; ANSI carries the 24-bit ones through.
  std::string cells = true_colour ? art_as_ansi(art) : art_as_binary(art);
  ansilove_ctx context;
  ansilove_options options;
  if (ansilove_init(&context, &options) != 0) {
    picture.error = "libansilove would not start";
    return picture;
  }
  options.columns = art_columns;
  options.font = ANSILOVE_FONT_CP437;
  options.bits = glyph_width;
  options.icecolors = art.ice;
  // The library reads the cells where they lie; it maps nothing of its own.
  context.buffer = reinterpret_cast<std::uint8_t*>(cells.data());
  context.length = cells.size();
  int drawn = 0;
  if (true_colour) {
    // The ANSI loader splits sequences with strtok, whose place the whole
    // process shares: pictures drawn side by side came out wrong.
    std::lock_guard<std::mutex> one_at_a_time(ansi_loader);
    drawn = ansilove_ansi(&context, &options);
  } else {
    drawn = ansilove_binary(&context, &options);
  }
  if (drawn == 0 && context.png.buffer && context.png.length > 0) {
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
