#include "textfile/number_field.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/ascii.h"

namespace daygem {

namespace {

// Values go through double, as they always have.

/// `text` read by the C library, whose strtod rounds to the nearest double
/// (glibc's and mingw's own alike; neither program changes the C locale or
/// the rounding mode); nullopt past the largest double. libstdc++'s
/// from_chars would do the same but bring libm into the nightly run.
std::optional<double> nearest_double(const std::string& text) {
  errno = 0;
  double value = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;  // below the smallest double: 0 or a subnormal, a single 0 either way
}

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
  return nearest_double("0x" + hex);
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
  std::optional<double> value = nearest_double("0." + digits + "e" + std::to_string(scale));
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

}  // namespace daygem
