#include "check/plan_page_writer.h"

#include "check/check_run.h"
#include "check/findings.h"

namespace daygem {

// A build without libansilove (the Windows build among them) has no pictures.
bool pages_in_this_build() { return false; }

int write_plan_page(Console& console, FileSystem&, const ConfigReading&, int, const std::string&) {
  print_wrapped(console, "daygem-check: --html is not in this build", 0, colour::problem);
  return check_status::usage;
}

}  // namespace daygem
