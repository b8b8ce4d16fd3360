// The credit stamp over an arbitrary display file: line 1 changes, every
// byte after it survives, and a second stamp changes nothing.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "core/errors.h"
#include "credits/credit_line.h"
#include "credits/stamp_credits.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"

namespace {

constexpr const char* display = "DISP\\WELCOME1.BBS";

/// The stamp as a run does it, through the channel, closed as the run ends.
/// The error number it raises, or 0.
int stamp_through_channel(daygem::MemoryFileSystem& files) {
  daygem::MemoryConsole device({80, 25}, false);
  daygem::Console console(device);
  daygem::TextFile file(files);
  int raised = 0;
  try {
    daygem::stamp_credits(file, console, display);
  } catch (const daygem::RunError& error) {
    raised = error.number();
  }
  file.close_all();
  FUZZ_CHECK(files.open_handles() == 0);
  return raised;
}

/// The bytes a board's code starts with: ESC, Ctrl-A, Ctrl-C, | and @.
bool opens_a_code(char c) { return c == '\x1b' || c == '\x01' || c == '\x03' || c == '|' || c == '@'; }

/// The cut moves off the ninth byte only for a code: past it to finish one
/// that starts within the first nine bytes (an escape sequence, or at most a
/// macro's 34 bytes), or back to leave out one that starts where it stops.
bool cut_at_a_code(std::string_view line_one, std::string_view kept) {
  const std::size_t nine = std::min(line_one.size(), daygem::credit_keep);
  if (kept.size() < nine) return opens_a_code(line_one[kept.size()]);
  if (kept.size() == nine) return true;
  for (std::size_t start = 0; start < nine; ++start)
    if (opens_a_code(kept[start]) && (kept[start] == '\x1b' || kept.size() - start <= 34)) return true;
  return false;
}

/// What a board would read as the start of a code the credit's letters end:
/// a lone ESC, or @X without its two hex digits. Told only where no byte
/// before could have made it part of another code.
bool ends_in_an_open_code(std::string_view kept) {
  constexpr std::string_view openers("\x01\x03\x1b@", 4);
  const std::size_t at = kept.find_last_of(std::string_view("\x1b@", 2));
  if (at == std::string_view::npos || kept.substr(0, at).find_first_of(openers) != std::string_view::npos) return false;
  const std::string_view open = kept.substr(at);
  if (open == "\x1b") return true;
  return open.size() >= 2 && open.size() <= 3 && open[0] == '@' && (open[1] == 'X' || open[1] == 'x') &&
         (open.size() == 2 || std::isxdigit(static_cast<unsigned char>(open[2])) != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string screen(reinterpret_cast<const char*>(data), size);

  daygem::MemoryFileSystem files;
  files.directories.push_back("DISP\\");
  files.files[display] = screen;
  int raised = stamp_through_channel(files);
  if (screen.empty() || screen.front() == '\x1a') {
    // No line 1 to stamp: the file is left as it was.
    FUZZ_CHECK(raised == daygem::error::input_past_end);
    FUZZ_CHECK(files.files[display] == screen);
    return 0;
  }
  FUZZ_CHECK(raised == 0);

  const std::string once = daygem::stamped_screen(screen);
  FUZZ_CHECK(daygem::stamped_screen(once) == once);

  // Line 1 ends at the first CR, LF or Ctrl-Z; from there on nothing changes.
  std::size_t line_end = std::min(screen.find_first_of(std::string_view("\r\n\x1a", 3)), screen.size());
  std::string_view rest = std::string_view(screen).substr(line_end);
  FUZZ_CHECK(std::string_view(once).ends_with(rest));
  std::string_view head = std::string_view(once).substr(0, once.size() - rest.size());
  std::string added_line_end = rest.empty() || rest.front() == '\x1a' ? "\r\n" : "";
  FUZZ_CHECK(head.ends_with(std::string(daygem::credit_text) + added_line_end));
  std::string_view kept = head.substr(0, head.size() - daygem::credit_text.size() - added_line_end.size());
  // What is kept of line 1 is its start, NUL bytes aside.
  std::string line_one;
  for (char ch : std::string_view(screen).substr(0, line_end))
    if (ch != '\0') line_one += ch;
  FUZZ_CHECK(std::string_view(line_one).starts_with(kept));
  FUZZ_CHECK(std::string_view(line_one).ends_with(daygem::credit_text) || cut_at_a_code(line_one, kept));
  FUZZ_CHECK(!ends_in_an_open_code(kept));
  FUZZ_CHECK(daygem::stamp_keeps(line_one) == kept.size());

  FUZZ_CHECK(files.files[display] == once);
  FUZZ_CHECK(stamp_through_channel(files) == 0);
  FUZZ_CHECK(files.files[display] == once);
  return 0;
}
