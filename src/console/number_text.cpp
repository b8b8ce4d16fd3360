#include "console/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace daygem {

std::string integer_text(std::int16_t value) {
  std::string text = value < 0 ? "-" : " ";
  text += std::to_string(value < 0 ? -static_cast<int>(value) : static_cast<int>(value));
  text += ' ';
  return text;
}

std::string single_text(float value) {
  std::string text = std::signbit(value) && value != 0 ? "-" : " ";
  double magnitude = std::fabs(static_cast<double>(value));
  if (magnitude == 0 || !std::isfinite(magnitude)) return text + "0 ";

  // Every float has a finite decimal expansion and 120 digits hold all of
  // it, so the rounding below works on the exact value. printf writes it
  // exactly (glibc's and mingw's own); to_chars would too, but brings libm
  // into the nightly run.
  char exact[160];
  int length = std::snprintf(exact, sizeof exact, "%.119e", magnitude);
  std::string_view sci(exact, static_cast<std::size_t>(length));  // d.ddd...e±XX
  std::size_t e_pos = sci.find('e');
  int exponent = 0;
  std::from_chars(sci.data() + e_pos + (sci[e_pos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
  std::string digits;
  for (char c : sci.substr(0, e_pos))
    if (c != '.') digits += c;

  // Seven significant digits, half up on the eighth.
  digits.resize(std::max<std::size_t>(digits.size(), 8), '0');
  bool round_up = digits[7] >= '5';
  digits.resize(7);
  if (round_up) {
    int i = 6;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  int n = static_cast<int>(digits.size());
  int before_point = exponent + 1;  // E: digits standing before the point
  int after_point = before_point >= n ? 0 : n - before_point;
  if (before_point <= 7 && after_point <= 7) {
    if (before_point >= n) {
      text += digits + std::string(before_point - n, '0');
    } else if (before_point > 0) {
      text += digits.substr(0, before_point) + "." + digits.substr(before_point);
    } else {
      text += "." + std::string(-before_point, '0') + digits;
    }
  } else {
    text += digits.substr(0, 1);
    if (n > 1) text += "." + digits.substr(1);
    int shown = exponent < 0 ? -exponent : exponent;
    text += exponent < 0 ? "E-" : "E+";
    if (shown < 10) text += '0';
    text += std::to_string(shown);
  }
  return text + ' ';
}

}  // namespace daygem
