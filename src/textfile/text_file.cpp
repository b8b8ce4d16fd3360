#include "textfile/text_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/ascii_case.h"
#include "core/errors.h"

namespace daygem {

namespace {

constexpr int ctrl_z = 0x1A;

// One mapping per kind of operation: the file system's fault to the run's error number.

int open_read_error(FileFault fault) {
  switch (fault) {
    case FileFault::bad_name: return error::bad_file_name;
    case FileFault::dir_missing: return error::path_not_found;
    case FileFault::access_refused: return error::path_file_access;
    case FileFault::lock_violation: return error::permission_denied;
    default: return error::file_not_found;
  }
}

int read_error(FileFault fault) {
  return fault == FileFault::lock_violation ? error::permission_denied : error::path_file_access;
}

int write_error(FileFault fault) {
  switch (fault) {
    case FileFault::disk_full: return error::disk_full;
    case FileFault::lock_violation: return error::permission_denied;
    default: return error::path_file_access;
  }
}

// Numeric fields: a scanner of our own, so no locale can change what a
// configuration file means. Values go through double, as they always have.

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

/// The number at the start of a field, trailing text ignored; 0 without
/// digits; nullopt beyond double range.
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
      if (digits.empty() && text[i] == '0') --point;
      else digits += text[i];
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

}  // namespace

int open_write_error(FileFault fault) {
  switch (fault) {
    case FileFault::bad_name: return error::bad_file_name;
    case FileFault::dir_missing: return error::path_not_found;
    case FileFault::access_refused: return error::path_file_access;
    case FileFault::lock_violation: return error::permission_denied;
    default: return error::too_many_files;  // no handle, or the entry could not be made
  }
}

void TextFile::start(FileHandle handle, Mode mode) {
  open_ = true;
  mode_ = mode;
  handle_ = handle;
  buffer_fill_ = 0;
  buffer_pos_ = 0;
  fetched_ = 0;
  has_data_ = true;
  truncate_pending_ = mode == Mode::writing;
  pushed_back_.reset();
}

void TextFile::require(Mode mode, const Where& where) const {
  if (!open_ || mode_ != mode) raise_error(error::bad_file_name_or_number, where);
}

void TextFile::release() {
  files_.close(handle_);
  open_ = false;
  buffer_fill_ = 0;
  buffer_pos_ = 0;
  pushed_back_.reset();
}

void TextFile::open_read(std::string_view name, Where where) {
  if (open_) raise_error(error::file_already_open, where);
  if (name.empty()) raise_error(error::bad_file_name_or_number, where);
  FileHandle handle = 0;
  if (FileFault fault = files_.open_read(name, handle); fault != FileFault::none)
    raise_error(open_read_error(fault), where);
  start(handle, Mode::reading);
}

void TextFile::open_write(std::string_view name, Where where) {
  if (open_) raise_error(error::file_already_open, where);
  if (name.empty()) raise_error(error::bad_file_name_or_number, where);
  FileHandle handle = 0;
  if (FileFault fault = files_.open_write(name, handle); fault != FileFault::none)
    raise_error(open_write_error(fault), where);
  start(handle, Mode::writing);
}

int TextFile::fetch(const Where& where) {
  if (!has_data_) return end_of_data;
  if (pushed_back_) {
    int byte = *pushed_back_;
    pushed_back_.reset();
    return byte;
  }
  if (buffer_pos_ == buffer_fill_) {
    std::size_t got = 0;
    if (FileFault fault = files_.read(handle_, buffer_, got); fault != FileFault::none)
      raise_error(read_error(fault), where);
    buffer_fill_ = std::min(got, buffer_size);
    buffer_pos_ = 0;
    fetched_ += buffer_fill_;
    if (buffer_fill_ == 0) {
      has_data_ = false;
      return end_of_data;
    }
  }
  int byte = static_cast<unsigned char>(buffer_[buffer_pos_++]);
  if (byte == ctrl_z) {
    // Nothing from the first Ctrl-Z on is ever delivered as a line; the
    // byte stays in place for read_rest.
    --buffer_pos_;
    has_data_ = false;
    return end_of_data;
  }
  return byte;
}

void TextFile::push_back(int byte) {
  if (byte != end_of_data) pushed_back_ = static_cast<unsigned char>(byte);
}

std::string TextFile::read_line(Where where) {
  require(Mode::reading, where);
  int byte = fetch(where);
  if (byte == end_of_data) raise_error(error::input_past_end, where);
  std::string line;
  std::size_t dropped = 0;
  auto store = [&](int b) {
    // Fail as soon as the line is too long, without reading the rest of it.
    if (line.size() == max_line) raise_error(error::illegal_function_call, where);
    line += static_cast<char>(b);
  };
  for (;;) {
    if (byte == end_of_data) return line;
    if (byte == '\r') {
      int next = fetch(where);
      if (next != '\n') push_back(next);
      return line;
    }
    if (byte == '\n') {
      store(byte);
      byte = fetch(where);
      if (byte == '\r') {  // LF CR is data, not a line end
        store(byte);
        byte = fetch(where);
      }
      continue;
    }
    if (byte != 0) {
      store(byte);
    } else if (++dropped > max_rest) {
      raise_error(error::out_of_string_space, where);
    }
    byte = fetch(where);
  }
}

float TextFile::read_number(Where where) {
  require(Mode::reading, where);
  int byte = fetch(where);
  while (byte == ' ') byte = fetch(where);
  if (byte == end_of_data) raise_error(error::input_past_end, where);

  std::string field;
  while (byte != ',' && byte != ' ' && byte != '\r' && byte != end_of_data) {
    field += static_cast<char>(byte);
    byte = fetch(where);
  }
  auto consume_line_feed = [&] {
    int next = fetch(where);
    if (next != '\n') push_back(next);
  };
  if (byte == ' ') {
    do byte = fetch(where);
    while (byte == ' ');
    if (byte == '\r') consume_line_feed();
    else if (byte != ',') push_back(byte);  // what follows is the next read's
  } else if (byte == '\r') {
    consume_line_feed();
  }

  std::optional<double> value = field_value(field);
  // Doubles from here up round to infinity as singles.
  constexpr double single_overflow = 0x1.ffffffp127;
  if (!value || std::fabs(*value) >= single_overflow) raise_error(error::overflow, where);
  float single = static_cast<float>(*value);
  return single == 0 ? 0.0f : single;
}

bool TextFile::at_end(Where where) {
  require(Mode::reading, where);
  if (!has_data_) return true;
  if (pushed_back_) return false;
  int byte = fetch(where);
  push_back(byte);
  return byte == end_of_data;
}

std::string TextFile::read_rest(Where where) {
  require(Mode::reading, where);
  std::string rest;
  if (pushed_back_) rest += static_cast<char>(*pushed_back_);
  pushed_back_.reset();
  for (;;) {
    rest.append(buffer_.data() + buffer_pos_, buffer_fill_ - buffer_pos_);
    buffer_pos_ = buffer_fill_ = 0;
    std::size_t got = 0;
    if (FileFault fault = files_.read(handle_, buffer_, got); fault != FileFault::none)
      raise_error(read_error(fault), where);
    if (got == 0) break;
    buffer_fill_ = std::min(got, buffer_size);
    fetched_ += buffer_fill_;
    if (rest.size() + buffer_fill_ > max_rest) raise_error(error::out_of_string_space, where);
  }
  has_data_ = false;
  return rest;
}

std::size_t TextFile::position() const {
  if (!open_ || mode_ != Mode::reading) return 0;
  return fetched_ - (buffer_fill_ - buffer_pos_) - (pushed_back_ ? 1 : 0);
}

void TextFile::write_bytes(std::string_view bytes, Where where) {
  require(Mode::writing, where);
  put_bytes(bytes, where);
}

void TextFile::write_line(std::string_view text, Where where) {
  require(Mode::writing, where);
  put_bytes(text, where);
  put_bytes("\r\n", where);
}

void TextFile::put_bytes(std::string_view bytes, const Where& where) {
  while (!bytes.empty()) {
    if (buffer_fill_ == buffer_size) flush(where);  // left full by a failed write
    std::size_t room = std::min(buffer_size - buffer_fill_, bytes.size());
    std::memcpy(buffer_.data() + buffer_fill_, bytes.data(), room);
    buffer_fill_ += room;
    bytes.remove_prefix(room);
    if (buffer_fill_ == buffer_size) flush(where);
  }
}

void TextFile::flush(const Where& where) {
  if (truncate_pending_) {
    if (FileFault fault = files_.truncate(handle_); fault != FileFault::none) fail_write(fault, where);
    truncate_pending_ = false;
  }
  if (buffer_fill_ == 0) return;
  std::size_t written = 0;
  FileFault fault = files_.write(handle_, std::span<const char>(buffer_.data(), buffer_fill_), written);
  written = std::min(written, buffer_fill_);
  if (fault == FileFault::none && written < buffer_fill_) fault = FileFault::disk_full;
  // Keep only what did not reach the file, so a later flush does not repeat bytes.
  std::memmove(buffer_.data(), buffer_.data() + written, buffer_fill_ - written);
  buffer_fill_ -= written;
  if (fault != FileFault::none) fail_write(fault, where);
}

void TextFile::fail_write(FileFault fault, const Where& where) {
  int number = write_error(fault);
  if (number == error::disk_full) release();
  raise_error(number, where);
}

void TextFile::close(Where where) {
  if (!open_) return;
  if (mode_ == Mode::writing) {
    try {
      flush(where);
    } catch (const RunError&) {
      // A channel left open by a failed flush would refuse every later open.
      if (open_) release();
      throw;
    }
  }
  release();
}

void TextFile::close_all(Where where) { close(where); }

}  // namespace daygem
