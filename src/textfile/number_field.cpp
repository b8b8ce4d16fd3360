#include "textfile/number_field.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "text/ascii.h"

namespace daygem {

namespace {

// Values go through double, as they always have.

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
  if (is_digit(c)) return c - '0';
  c = ascii_upper(c);
  return (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
}

/// Digits after &H or &O, as a double; nullopt beyond double range.
std::optional<double> radix_value(std::string_view text, int bits_per_digit) {
  std::string hex;
  if (bits_per_digit == 4) {
    for (char c : text) {
      if (hex_digit(c) < 0) break;
      hex += c;
    }
  } else {
    std::string bits;
    for (char c : text) {
      if (c < '0' || c > '7') break;
      for (int shift = 2; shift >= 0; --shift) bits += static_cast<char>('0' + (((c - '0') >> shift) & 1));
    }
    bits.insert(0, (4 - bits.size() % 4) % 4, '0');
    for (std::size_t i = 0; i < bits.size(); i += 4) {
      int nibble = (bits[i] - '0') << 3 | (bits[i + 1] - '0') << 2 | (bits[i + 2] - '0') << 1 | (bits[i + 3] - '0');
      hex += "0123456789ABCDEF"[nibble];
    }
  }
  hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size()));
  if (hex.empty()) return 0.0;
  if (hex.size() > 300) return std::nullopt;  // 256 hex digits already pass double range
  double value = 0;
  auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
  if (ec != std::errc()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> field_value(std::string_view text) {
  std::size_t i = 0;
  auto more = [&] { return i < text.size(); };
  while (more() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  if (i + 1 < text.size() && text[i] == '&') {
    char prefix = ascii_upper(text[i + 1]);
    if (prefix == 'H') return radix_value(text.substr(i + 2), 4);
    if (prefix == 'O') return radix_value(text.substr(i + 2), 3);
  }
  bool negative = false;
  if (more() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // value = 0.digits * 10^point, digits without leading zeros
  std::string digits;
  std::int64_t point = 0;
  for (; more() && is_digit(text[i]); ++i) {
    if (digits.empty() && text[i] == '0') continue;
    digits += text[i];
    ++point;
  }
  if (more() && text[i] == '.') {
    for (++i; more() && is_digit(text[i]); ++i) {
      if (digits.empty() && text[i] == '0')
        --point;
      else
        digits += text[i];
    }
  }
  std::int64_t exponent = 0;
  if (more() && (ascii_upper(text[i]) == 'E' || ascii_upper(text[i]) == 'D')) {
    ++i;
    bool exponent_negative = false;
    if (more() && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
    constexpr std::int64_t far_beyond_range = 1'000'000'000'000;
    for (; more() && is_digit(text[i]); ++i) exponent = std::min(far_beyond_range, exponent * 10 + (text[i] - '0'));
    if (exponent_negative) exponent = -exponent;
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  if (digits.empty()) return 0.0;

  std::int64_t scale = point + exponent;
  if (scale > 400) return std::nullopt;
  if (scale < -400) return 0.0;
  // 800 significant digits decide any rounding; a sticky 1 stands for the rest.
  if (digits.size() > 800) {
    digits.resize(800);
    digits += '1';
  }
  std::string scientific = "0." + digits + "e" + std::to_string(scale);
  double value = 0;
  auto [end, ec] = std::from_chars(scientific.data(), scientific.data() + scientific.size(), value);
  if (ec == std::errc::result_out_of_range) {
    if (scale > 0) return std::nullopt;
    value = 0;  // below the smallest double
  }
  return negative ? -value : value;
}

}  // namespace daygem
