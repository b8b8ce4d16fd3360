// The reading half of the channel.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/errors.h"
#include "textfile/number_field.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

constexpr int ctrl_z = 0x1A;

// Faults without a case of their own, FileFault::other among them, come out as file not found.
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

/// The first byte in [from, to) that a line reader must look at: CR, LF,
/// NUL or Ctrl-Z. Everything before it is taken in one piece. Sixteen bytes
/// at a time where the processor has SSE2 (every x86-64 has it).
const char* next_special(const char* from, const char* to) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128(), ctrl_z_bytes = _mm_set1_epi8('\x1a');
  // Loads need no alignment, so the scan may start at any buffer position. The loop stops with
  // fewer than 16 bytes left, so no load reads past `to`; the table below checks the remainder.
  for (; to - from >= 16; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_cmpeq_epi8(bytes, ctrl_z_bytes)));
    // Bit i of the mask stands for byte i, so the lowest set bit is the first hit: for "ab\r\n" at
    // the front, bits 2 and 3 are set and the result is from + 2.
    if (const int mask = _mm_movemask_epi8(hits)) return from + __builtin_ctz(static_cast<unsigned>(mask));
  }
#endif
  // Indexed by unsigned char, since a plain char above 127 may be negative.
  static constexpr std::array<bool, 256> special = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'\r', '\n', '\0', '\x1a'}) table[c] = true;
    return table;
  }();
  while (from != to && !special[static_cast<unsigned char>(*from)]) ++from;
  return from;
}

}  // namespace

void TextFile::open_read(std::string_view name, Where where) {
  if (open_) raise_error(error::file_already_open, where);
  if (name.empty()) raise_error(error::bad_file_name_or_number, where);
  require_files(where);
  FileHandle handle = 0;
  if (FileFault fault = files_->open_read(name, handle); fault != FileFault::none)
    raise_error(open_read_error(fault), where);
  // Channel state changes only here, after the open succeeded; a failed open leaves the channel
  // closed and free for another try.
  start(name, on_file(handle), Mode::reading);
}

FileFault TextFile::open_read_quietly(std::string_view name) {
  if (open_ || name.empty() || !files_) return FileFault::other;
  FileHandle handle = 0;
  if (FileFault fault = files_->open_read(name, handle); fault != FileFault::none) return fault;
  start(name, on_file(handle), Mode::reading);
  return FileFault::none;
}

FileFault TextFile::open_identity(std::string& identity) const {
  // With a source in memory, file_.handle is not the handle of anything open on this channel,
  // hence the test of source_.
  if (!open_ || files_ == nullptr || source_ != &file_) return FileFault::other;
  return files_->open_identity(file_.handle, identity);
}

void TextFile::open_read(ByteSource& source, Where where) {
  if (open_) raise_error(error::file_already_open, where);
  // source_ now differs from &file_, which is how release() knows that there is no handle to
  // close.
  start("", source, Mode::reading);
}

// Overwrites the buffer, so callers come here only when buffer_pos_ has reached buffer_fill_. An
// empty read clears has_data_, which makes the end stick: later fetches return without asking the
// source again.
bool TextFile::refill(const Where& where) {
  std::size_t got = 0;
  if (FileFault fault = source_->read(buffer_, got); fault != FileFault::none) raise_error(read_error(fault), where);
  buffer_fill_ = std::min(got, buffer_size);
  buffer_pos_ = 0;
  fetched_ += buffer_fill_;
  if (buffer_fill_ == 0) has_data_ = false;
  return buffer_fill_ > 0;
}

int TextFile::fetch(const Where& where) {
  if (!has_data_) return end_of_data;
  if (buffer_pos_ == buffer_fill_ && !refill(where)) return end_of_data;
  int byte = static_cast<unsigned char>(buffer_[buffer_pos_]);
  if (byte == ctrl_z) {
    // Nothing from the first Ctrl-Z on is ever delivered as a line; the
    // byte stays in place for read_rest and rewrite.
    has_data_ = false;
    return end_of_data;
  }
  ++buffer_pos_;
  return byte;
}

// The byte just fetched is still in the buffer: fetch never refills after it.
void TextFile::push_back(int byte) {
  // end_of_data consumed no byte, so there is nothing to step back over. Only one byte can be
  // handed back, because a refill may have discarded those before it.
  if (byte != end_of_data) --buffer_pos_;
}

int TextFile::gather(std::string& line, std::size_t& dropped, const Where& where) {
  if (!has_data_) return end_of_data;
  for (;;) {
    if (buffer_pos_ == buffer_fill_ && !refill(where)) return end_of_data;
    const char* from = buffer_.data() + buffer_pos_;
    const char* stop = next_special(from, buffer_.data() + buffer_fill_);
    std::size_t run = static_cast<std::size_t>(stop - from);
    // Fail as soon as the line is too long, without reading the rest of it.
    if (line.size() + run > max_line) raise_error(error::illegal_function_call, where);
    line.append(from, run);
    buffer_pos_ += run;
    // The run reached the buffer's end without a special byte; the line goes on in the next 512
    // bytes.
    if (buffer_pos_ == buffer_fill_) continue;
    int byte = static_cast<unsigned char>(*stop);
    if (byte == '\r' || byte == '\n') return byte;
    if (byte == ctrl_z) {
      has_data_ = false;
      return end_of_data;
    }
    ++buffer_pos_;  // a NUL, dropped
    // Dropped bytes don't lengthen the line, so max_line alone would never stop a long stretch of
    // NULs.
    if (++dropped > max_rest) raise_error(error::out_of_string_space, where);
  }
}

// A line ends at CR, with an LF after it swallowed, or at the end of the data. An LF alone is kept
// as data: "A\nB\r\n" gives the one line "A\nB". The loop therefore calls gather() again after
// each LF, and `dropped` counts over the whole line.
std::string TextFile::read_line(Where where) {
  require(Mode::reading, where);
  if (at_end(where)) raise_error(error::input_past_end, where);
  std::string line;
  std::size_t dropped = 0;
  auto store = [&](char byte) {
    // gather() checks only the runs it appends; the LF and CR stored here need their own check.
    if (line.size() == max_line) raise_error(error::illegal_function_call, where);
    line += byte;
  };
  for (;;) {
    int end = gather(line, dropped, where);
    if (end == end_of_data) return line;
    ++buffer_pos_;
    if (end == '\r') {
      int next = fetch(where);
      if (next != '\n') push_back(next);
      return line;
    }
    store('\n');
    int next = fetch(where);
    if (next == '\r')
      store('\r');  // LF CR is data, not a line end
    else
      push_back(next);
  }
}

std::string TextFile::read_to_line_end(Where where) {
  require(Mode::reading, where);
  if (at_end(where)) raise_error(error::input_past_end, where);
  std::string line;
  std::size_t dropped = 0;
  // The CR or LF that ends the run stays unread, so a second call at the same place returns an
  // empty string.
  gather(line, dropped, where);
  return line;
}

float TextFile::read_number(Where where) {
  require(Mode::reading, where);
  int byte = fetch(where);
  while (byte == ' ') byte = fetch(where);
  if (byte == end_of_data) raise_error(error::input_past_end, where);

  std::string field;
  // LF is not a delimiter and goes into the field; field_value() skips it in front of a number and
  // stops at it behind the digits. An empty field, as between two commas, reads as 0.
  while (byte != ',' && byte != ' ' && byte != '\r' && byte != end_of_data) {
    field += static_cast<char>(byte);
    byte = fetch(where);
  }
  auto consume_line_feed = [&] {
    int next = fetch(where);
    if (next != '\n') push_back(next);
  };
  if (byte == ' ') {
    // Blanks after a number, and one comma or line end behind them, belong to it: "12 ,5" reads 12
    // and then 5, and so does "12 5", where the 5 is handed back.
    do byte = fetch(where);
    while (byte == ' ');
    if (byte == '\r')
      consume_line_feed();
    else if (byte != ',')
      push_back(byte);  // what follows is the next read's
  } else if (byte == '\r') {
    consume_line_feed();
  }

  std::optional<double> value = field_value(field);
  // Doubles from here up round to infinity as singles.
  constexpr double single_overflow = 0x1.ffffffp127;
  // The limit lies halfway between the largest single and 2^128; that tie rounds up, hence >=.
  if (!value || std::fabs(*value) >= single_overflow) raise_error(error::overflow, where);
  float single = static_cast<float>(*value);
  // Turns a negative zero into plain 0: "-1E-60" is a nonzero double but becomes -0 as a single.
  return single == 0 ? 0.0f : single;
}

bool TextFile::at_end(Where where) {
  require(Mode::reading, where);
  // May refill the buffer, yet position() stays the same, as the new bytes count as both fetched
  // and unread.
  int byte = fetch(where);
  push_back(byte);
  return byte == end_of_data;
}

std::string TextFile::read_rest(Where where) {
  require(Mode::reading, where);
  std::string rest;
  for (;;) {
    // Goes by the buffer and not by has_data_, so a Ctrl-Z that ended the lines is delivered along
    // with what follows it.
    rest.append(buffer_.data() + buffer_pos_, buffer_fill_ - buffer_pos_);
    buffer_pos_ = buffer_fill_ = 0;
    std::size_t got = 0;
    if (FileFault fault = source_->read(buffer_, got); fault != FileFault::none) raise_error(read_error(fault), where);
    if (got == 0) break;
    buffer_fill_ = std::min(got, buffer_size);
    fetched_ += buffer_fill_;
    // Checked before the piece is appended at the top of the loop, so `rest` never grows past
    // max_rest.
    if (rest.size() + buffer_fill_ > max_rest) raise_error(error::out_of_string_space, where);
  }
  has_data_ = false;
  return rest;
}

void TextFile::read_rest_into(const std::function<void(std::string_view)>& take, Where where) {
  require(Mode::reading, where);
  // Bytes already buffered precede what the source gives next, so they must go first.
  if (buffer_pos_ < buffer_fill_) take(std::string_view(buffer_.data() + buffer_pos_, buffer_fill_ - buffer_pos_));
  buffer_pos_ = buffer_fill_ = 0;
  has_data_ = false;
  // Pieces far larger than the channel's buffer: a screen of 100 MB is 1,600 reads.
  std::vector<char> piece(std::size_t{64} << 10);
  for (;;) {
    std::size_t got = 0;
    if (FileFault fault = source_->read(piece, got); fault != FileFault::none) raise_error(read_error(fault), where);
    if (got == 0) return;
    got = std::min(got, piece.size());
    fetched_ += got;
    // The view points into `piece`, which the next read overwrites; `take` must copy what it wants
    // to keep.
    take(std::string_view(piece.data(), got));
  }
}

std::size_t TextFile::position() const {
  if (!open_ || mode_ != Mode::reading) return 0;
  // Fetched bytes less those still unread: with 1024 fetched and 100 of the last 512 consumed,
  // 1024 - 412 = 612. After a Ctrl-Z stopped the lines, this is the offset of the Ctrl-Z itself.
  return fetched_ - (buffer_fill_ - buffer_pos_);
}

}  // namespace daygem
