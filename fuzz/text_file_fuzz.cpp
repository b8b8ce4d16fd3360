// The reading channel over arbitrary bytes. The input's first byte tells how
// many of the next bytes are a script of reads; the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"
#include "textfile/text_file.h"

namespace {

using daygem::RunError;
using daygem::TextFile;

enum Read { line, number, at_end, rest, kinds };

/// Delivered bytes come from the file in order: `cursor` is how far into
/// `file` they have been matched.
void expect_taken_from(std::string_view file, std::size_t& cursor, std::string_view delivered) {
  for (char byte : delivered) {
    std::size_t found = file.find(byte, cursor);
    FUZZ_CHECK(found != std::string_view::npos);
    cursor = found + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t script_size = std::min<std::size_t>(data[0] % 32, size - 1);
  std::string_view script(reinterpret_cast<const char*>(data) + 1, script_size);
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1 + script_size, size - 1 - script_size);

  daygem::MemoryFileSystem files;
  files.files["SCREEN.BBS"] = std::string(bytes);
  TextFile file(files);
  file.open_read("screen.bbs");

  std::size_t cursor = 0;
  bool ended = false;
  std::size_t rest_calls = 0;  // each one reads on to the end again
  auto run = [&](Read read) {
    try {
      switch (read) {
        case line: {
          std::string text = file.read_line();
          FUZZ_CHECK(!ended);
          FUZZ_CHECK(text.size() <= TextFile::max_line);
          FUZZ_CHECK(text.find('\0') == std::string::npos);
          FUZZ_CHECK(text.find('\x1a') == std::string::npos);
          expect_taken_from(bytes, cursor, text);
          break;
        }
        case number: {
          float value = file.read_number();
          FUZZ_CHECK(!ended);
          FUZZ_CHECK(std::isfinite(value));
          break;
        }
        case at_end: {
          bool end = file.at_end();
          FUZZ_CHECK(end || !ended);  // the end, once met, stays
          ended = end;
          break;
        }
        case rest: {
          ++rest_calls;
          std::string left = file.read_rest();
          FUZZ_CHECK(bytes.ends_with(left));
          FUZZ_CHECK(left.size() <= bytes.size() - cursor);
          FUZZ_CHECK(!ended || left.empty() || left.front() == '\x1a');
          cursor = bytes.size();
          ended = true;
          break;
        }
        case kinds: break;
      }
    } catch (const RunError& raised) {
      namespace error = daygem::error;
      int n = raised.number();
      if (read == line)
        FUZZ_CHECK(n == error::input_past_end || n == error::illegal_function_call);
      else if (read == number)
        FUZZ_CHECK(n == error::input_past_end || n == error::overflow);
      else
        FUZZ_CHECK(false);  // at_end and read_rest do not fail on a readable file
      if (n == error::input_past_end) ended = true;
    }
  };

  for (char op : script) run(static_cast<Read>(static_cast<unsigned char>(op) % kinds));
  // Then read to the end as the stamp does: every read_line consumes, so this ends.
  for (std::size_t guard = 0; guard <= bytes.size() + 1 && !file.at_end(); ++guard) run(line);
  FUZZ_CHECK(file.at_end());
  run(line);
  FUZZ_CHECK(ended);

  // One read per 512 bytes, and one more that meets the end.
  FUZZ_CHECK(static_cast<std::size_t>(files.reads) <= bytes.size() / TextFile::buffer_size + 2 + rest_calls);
  file.close();
  FUZZ_CHECK(files.open_handles() == 0);
  return 0;
}
