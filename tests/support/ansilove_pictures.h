// Pictures as the ansilove command draws them, and how two pictures differ:
// what the tests that compare the preview's pictures with ansilove's share.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

namespace daygem::testing {

struct Pixels {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgb;
  std::string error;
};

inline Pixels decoded(const std::string& png) {
  Pixels pixels;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    pixels.error = image.message;
    return pixels;
  }
  image.format = PNG_FORMAT_RGB;
  pixels.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
    pixels.error = image.message;
    return pixels;
  }
  pixels.width = image.width;
  pixels.height = image.height;
  return pixels;
}

/// Empty when the pictures are the same; otherwise the first cell they differ in.
inline std::string difference(const Pixels& ours, const Pixels& theirs) {
  if (!ours.error.empty() || !theirs.error.empty()) return "no picture: " + ours.error + theirs.error;
  if (ours.width != theirs.width || ours.height != theirs.height)
    return "size " + std::to_string(ours.width) + "x" + std::to_string(ours.height) + " against " +
           std::to_string(theirs.width) + "x" + std::to_string(theirs.height);
  for (std::size_t at = 0; at < ours.rgb.size(); ++at) {
    if (ours.rgb[at] == theirs.rgb[at]) continue;
    std::size_t pixel = at / 3;
    return "row " + std::to_string(pixel / ours.width / 16 + 1) + ", column " +
           std::to_string(pixel % ours.width / 8 + 1);
  }
  return "";
}

/// The command on PATH, or empty.
inline std::string ansilove_command() {
  for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
    std::string path = std::string(dir) + "/ansilove";
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
      std::fclose(file);
      return path;
    }
  }
  return "";
}

}  // namespace daygem::testing
