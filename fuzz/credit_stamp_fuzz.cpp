// The credit stamp over an arbitrary display file: line 1 changes, every
// byte after it survives, and a second stamp changes nothing.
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

/// `kept` runs past the ninth byte only to end an escape sequence (ESC [,
/// parameters, a final byte) that starts within the first nine.
bool ends_a_cut_sequence(std::string_view kept) {
  if (kept.size() <= daygem::credit_keep) return false;
  const unsigned char last = static_cast<unsigned char>(kept.back());
  if (last < 0x40 || last > 0x7E) return false;
  std::size_t start = kept.rfind("\x1b[");
  if (start == std::string_view::npos || start >= daygem::credit_keep) return false;
  for (std::size_t i = start + 2; i + 1 < kept.size(); ++i)
    if (kept[i] < 0x20 || kept[i] > 0x3F) return false;
  return true;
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
  FUZZ_CHECK(kept.size() == std::min(line_one.size(), daygem::credit_keep) ||
             std::string_view(line_one).ends_with(daygem::credit_text) || ends_a_cut_sequence(kept));

  FUZZ_CHECK(files.files[display] == once);
  FUZZ_CHECK(stamp_through_channel(files) == 0);
  FUZZ_CHECK(files.files[display] == once);
  return 0;
}
