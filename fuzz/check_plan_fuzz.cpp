// daygem-check's plan, day and screen views over an arbitrary DAYGEM.HOL, in
// a year the input picks: whatever the file, each view ends with a status
// of its own and no exception escapes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"

namespace {

/// A board with some holidays' screens and one day of a range's. Ordinary
/// days take no draw: working out a draw at every time of day is the same
/// whatever the file, and would take most of each run.
void make_board(daygem::MemoryFileSystem& files) {
  files.files["DAYGEM.CFG"] = "THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nHOLIDAY\\\r\nDISP\\\r\n0\r\n";
  for (const char* name : {"DAYGEM.BBS", "XMAS.BBS", "EAST.BBS", "A01.BBS", "ADV05.BBS"})
    files.files[std::string("HOLIDAY\\") + name] = std::string(name) + " screen\r\n";
  files.files["DISP\\WELCOME1.BBS"] = "yesterday\r\n";
}

std::string two_digits(unsigned n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // The first three bytes: the year, 1000 to 9999, and the day of it.
  const unsigned year = 1000 + ((unsigned(data[0]) << 8) | data[1]) % 9000;
  const unsigned month = 1 + data[2] % 12;
  const unsigned day = 1 + (data[2] / 12) % 28;
  const std::string date = two_digits(month) + "-" + two_digits(day) + "-" + std::to_string(year);
  const std::vector<std::vector<std::string>> views = {
      {"--plan", std::to_string(year)}, {"--date", date}, {"--show", date}, {}};
  for (const std::vector<std::string>& view : views) {
    daygem::MemoryPlatform memory;
    daygem::MemoryConsole redirected({}, false);
    daygem::Platform platform{memory.files, memory.clock, memory.commands, redirected};
    make_board(memory.files);
    memory.files.files["DAYGEM.HOL"] = std::string(reinterpret_cast<const char*>(data + 3), size - 3);
    const auto before = memory.files.files;
    const int status = daygem::run_check(platform, view);
    FUZZ_CHECK(status == daygem::check_status::ready || status == daygem::check_status::problem);
    FUZZ_CHECK(!redirected.stdout_bytes.empty());
    FUZZ_CHECK(memory.files.files == before);
    FUZZ_CHECK(memory.files.open_handles() == 0);
  }
  return 0;
}
