/*
 * Checks the arithmetic of the day's seed words against the draw itself, once by drawing at every
 * hundredth and once by turning each word into a time and back.
 */
#include "screens/draw_times.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/entry_draw.h"
#include "screens/time_of_day.h"

namespace daygem {
namespace {

TEST(DrawTimes, EachWordHasTheHundredthsThatDrawIt) {
  std::vector<std::int32_t> drawn(seed_words, 0);
  // The seed is the word shifted left by 8, so shifting back gives the table index.
  for (std::int32_t h = 0; h < day_hundredths; ++h) ++drawn[draw_steps(seconds_of(h)).seed >> 8];
  const std::array<std::int32_t, seed_words>& counted = seed_word_times();
  std::size_t wrong = 0;
  // Each mismatch is counted, but only the first five are printed.
  for (std::size_t word = 0; word < seed_words; ++word)
    if (counted[word] != drawn[word] && ++wrong <= 5)
      ADD_FAILURE() << "word " << word << ": " << counted[word] << " times, drawn " << drawn[word];
  EXPECT_EQ(wrong, 0u);
}

TEST(DrawTimes, TheTimeOfAWordDrawsWithIt) {
  for (std::size_t word = 0; word < seed_words; ++word) {
    DrawSteps steps = draw_steps(time_of_seed_word(static_cast<std::uint16_t>(word)));
    ASSERT_EQ(steps.seed >> 8, word);
  }
}

}  // namespace
}  // namespace daygem
