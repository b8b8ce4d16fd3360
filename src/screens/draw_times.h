// How the day's times spread over the draw. A draw reads its time only
// through the seed word (w2 ^ w3, the seed before its shift), so counting once
// the hundredths of the day that give each word tells every list's shares,
// exactly, without drawing at each of the 8,640,000 times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace daygem {

/// The times of day the clock can show, in hundredths of a second.
inline constexpr std::int32_t day_hundredths = 8640000;
/// The seed words there are: 16 bits.
inline constexpr std::size_t seed_words = 65536;

/// For each seed word, how many hundredths h of the day (0 to 8639999,
/// drawn at seconds_of(h)) give it. Worked out once, by arithmetic.
const std::array<std::int32_t, seed_words>& seed_word_times();

/// A time whose draw has the seed word `word`, and so draws what every time
/// of that word draws. Not a time the clock shows.
float time_of_seed_word(std::uint16_t word);

}  // namespace daygem
