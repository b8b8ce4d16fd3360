#include "screens/draw_times.h"

#include <algorithm>
#include <bit>

#include "screens/entry_draw.h"
#include "screens/time_of_day.h"

namespace daygem {

namespace {

// A time t of [2^e, 2^(e+1)) is the float 2^e (1 + m / 2^23). Widened to
// double, e and the top 4 bits of m make w3, the next 16 bits w2, and m's low
// 3 bits go unread: the draw sees t only through its block j = m >> 3, eight
// neighbouring floats. The hundredths whose time falls in a block are a run.

constexpr std::int64_t blocks = std::int64_t{1} << 20;   // of an exponent
constexpr std::int64_t segment = std::int64_t{1} << 16;  // blocks of one w3

std::uint16_t word_of_block(int e, std::int64_t j) {
  const auto w3 = static_cast<std::uint32_t>(((1023 + e) << 4) | (j >> 16));
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(j & 0xFFFF) ^ w3);
}

/// The first hundredth whose time lies in block j of exponent e or above;
/// day_hundredths when none does. h/100 rounds below the block exactly when
/// it lies below the midpoint of the block's first float and the float
/// before: for j >= 1, 2^(e-24) (2^24 + 16j - 1), a hundred times which is
/// 25 (2^24 + 16j - 1) / 2^(22-e), never whole while e < 22, so no h ties.
std::int32_t start_of(int e, std::int64_t j) {
  // The float before an exponent's first is the exponent below's last, half as far.
  if (j == 0) return start_of(e - 1, blocks);
  const std::int64_t below = (25 * ((std::int64_t{1} << 24) + 16 * j - 1)) >> (22 - e);
  return static_cast<std::int32_t>(std::min<std::int64_t>(below + 1, day_hundredths));
}

// From 256 s on a block is 25 / 2^(18-e) hundredths wide, so the runs of an
// exponent repeat every 2^(18-e) blocks, a period that divides a segment: a
// whole segment adds the same runs to every word of the same low bits.
constexpr int first_periodic = 8;
constexpr std::size_t low_words = std::size_t{1} << (18 - first_periodic);  // every period divides it
static_assert(day_hundredths <= 100 * (1 << 17), "the day's times end below 2^17 s, where periods stay whole");

std::array<std::int32_t, seed_words> count_word_times() {
  std::array<std::int32_t, seed_words> times{};
  // Below 256 s there are 25,600 hundredths: drawn each, as the run draws them.
  const std::int32_t drawn_each = start_of(first_periodic, 0);
  for (std::int32_t h = 0; h < drawn_each; ++h) ++times[draw_steps(seconds_of(h)).seed >> 8];
  std::array<std::int32_t, low_words> by_low_bits{};
  for (int e = first_periodic; start_of(e, 0) < day_hundredths; ++e) {
    const std::size_t period = std::size_t{1} << (18 - e);
    std::array<std::int32_t, low_words> run{};  // by j mod period, from the second period on
    for (std::size_t r = 0; r < period; ++r) {
      const auto j = static_cast<std::int64_t>(period + r);
      run[r] = start_of(e, j + 1) - start_of(e, j);
    }
    for (std::int64_t first = 0; first < blocks; first += segment) {
      const std::int64_t end = first + segment;
      if (start_of(e, end) < day_hundredths) {
        const std::uint16_t w3 = word_of_block(e, first);  // block 0 of the segment has w2 0
        for (std::size_t low = 0; low < low_words; ++low) by_low_bits[low] += run[(low ^ w3) & (period - 1)];
        // The exponent's first block begins after the shorter gap below it.
        if (first == 0) times[w3] += start_of(e, 1) - start_of(e, 0) - run[0];
      } else {
        // Where the day ends: block by block.
        for (std::int64_t j = first; j < end && start_of(e, j) < day_hundredths; ++j)
          times[word_of_block(e, j)] += start_of(e, j + 1) - start_of(e, j);
      }
    }
  }
  for (std::size_t word = 0; word < seed_words; ++word) times[word] += by_low_bits[word % low_words];
  return times;
}

}  // namespace

const std::array<std::int32_t, seed_words>& seed_word_times() {
  static const std::array<std::int32_t, seed_words> times = count_word_times();
  return times;
}

float time_of_seed_word(std::uint16_t word) {
  // A segment of 2^14 s has every w2, so every word.
  constexpr int e = 14;
  const std::uint32_t w2 = word ^ word_of_block(e, 0);
  return std::bit_cast<float>((std::uint32_t{127 + e} << 23) | (w2 << 3));
}

}  // namespace daygem
