// A screen in any family's codes, drawn whole and in two pieces: whatever
// the bytes, the two drawings are the same, a code not drawn is listed in
// visible text, and a screen read as plain ANSI draws as draw_ansi() draws it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "preview/board_codes.h"

namespace {

bool same(const daygem::ScreenArt& a, const daygem::ScreenArt& b) {
  return a.rows == b.rows && a.true_colours == b.true_colours && a.ice == b.ice && a.cut == b.cut &&
         a.screen_rows == b.screen_rows && a.line_one_cleared == b.line_one_cleared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first two bytes: the family, and where the screen is cut in two.
  const auto family = static_cast<daygem::CodeFamily>(data[0] % 6);
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t cut = bytes.empty() ? 0 : data[1] % (bytes.size() + 1);
  daygem::BoardValues values;
  values.board_name = "Owl\x1b[2J\x01L|CL@CLS@";  // codes in a value are text
  const daygem::CodedScreen whole = daygem::draw_coded(bytes, family, values);
  for (bool ice : {false, true}) {
    daygem::CodedDrawing drawing(family, values, ice);
    drawing.feed(bytes.substr(0, cut));
    drawing.feed(bytes.substr(cut));
    std::optional<daygem::CodedScreen> pieces = drawing.finish();
    if (!pieces) continue;
    FUZZ_CHECK(same(pieces->art, whole.art));
    FUZZ_CHECK(pieces->undrawn == whole.undrawn);
  }
  for (const daygem::UndrawnCode& code : whole.undrawn) {
    FUZZ_CHECK(code.count > 0 && !code.code.empty());
    for (char c : code.code) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
  }
  if (family == daygem::CodeFamily::ansi) {
    FUZZ_CHECK(same(whole.art, daygem::draw_ansi(bytes)));
    FUZZ_CHECK(whole.undrawn.empty());
  }
  return 0;
}
