#include "preview/ansi_art.h"

#include <optional>

#include "preview/art_painter.h"

namespace daygem {

using art::ctrl_z;
using art::esc;
using art::longest_sequence;

struct ArtDrawing::State {
  explicit State(bool ice) : painter(ice), started_ice(ice) {}

  /// Draws `bytes` up to where a sequence may run on into the next piece,
  /// and holds that back; `last` draws them all.
  void draw(std::string_view bytes, bool last) {
    std::size_t at = 0;
    for (; at < bytes.size() && !stopped; ++at) {
      auto ch = static_cast<unsigned char>(bytes[at]);
      if (ch == esc && !last && bytes.size() - at <= longest_sequence) break;
      if (!line_one_over && (ch == '\r' || ch == '\n')) {
        line_one_over = true;
        painter.past_line_one();
      }
      if (ch == ctrl_z) {
        stopped = true;
        break;
      }
      if (ch != esc) {
        if (ch < 0x20 || ch == 0x7F)
          painter.control(ch);
        else
          painter.text(ch);
        continue;
      }
      if (at + 1 >= bytes.size() || bytes[at + 1] != '[') {
        if (at + 1 < bytes.size() && (bytes[at + 1] == '7' || bytes[at + 1] == '8')) {
          if (bytes[at + 1] == '7')
            painter.save();
          else
            painter.restore();
          ++at;
        }
        // A lone ESC starts nothing a terminal shows: what follows it is text.
        continue;
      }
      std::optional<art::Csi> csi = art::read_csi(bytes, at);
      if (csi && painter.sequence(*csi)) {
        at += csi->length - 1;
        continue;
      }
      // ESC[ that is no sequence taken: shown, and the bytes after it drawn as they come.
      painter.text('^');
      painter.text('[');
    }
    held.assign(stopped ? std::string_view() : bytes.substr(at));
  }

  void keep_tail(std::string_view bytes) {
    if (bytes.size() >= sauce_size) {
      tail.assign(bytes.substr(bytes.size() - sauce_size));
      return;
    }
    tail += bytes;
    if (tail.size() > sauce_size) tail.erase(0, tail.size() - sauce_size);
  }

  static constexpr std::size_t sauce_size = 128;
  art::Painter painter;
  bool started_ice;
  std::string held;  // the start of a sequence the next piece may finish
  std::string tail;  // the last bytes fed, where a SAUCE record would be
  bool line_one_over = false;
  bool stopped = false;  // at the first Ctrl-Z
};

ArtDrawing::ArtDrawing(bool ice) : state_(std::make_unique<State>(ice)) {}
ArtDrawing::~ArtDrawing() = default;

void ArtDrawing::feed(std::string_view bytes) {
  state_->keep_tail(bytes);
  if (state_->stopped) return;
  if (state_->held.empty()) {
    state_->draw(bytes, false);
    return;
  }
  std::string joined = state_->held + std::string(bytes);
  state_->draw(joined, false);
}

std::optional<ScreenArt> ArtDrawing::finish() {
  State& state = *state_;
  std::string held = std::move(state.held);
  state.draw(held, true);
  std::optional<SauceRecord> sauce = read_sauce(state.tail);
  bool ice = sauce && sauce->ice;
  if (ice != state.started_ice) {
    if (state.painter.started_ice_mattered()) return std::nullopt;
    state.painter.start_ice(ice);
  }
  ScreenArt art = state.painter.finish();
  art.sauce = std::move(sauce);
  return art;
}

ScreenArt draw_ansi(std::string_view bytes) {
  std::optional<SauceRecord> sauce = read_sauce(bytes);
  ArtDrawing drawing(sauce && sauce->ice);
  drawing.feed(bytes);
  return *drawing.finish();
}

}  // namespace daygem
