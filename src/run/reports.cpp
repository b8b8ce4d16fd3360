/*
 * Prints the closing words of a failed run: one line for a configuration error, or a fatal report
 * built whole before it is written.
 */
#include "run/reports.h"

#include <string>

namespace daygem {

void report_config_failure(Console& console, int number) {
  console.print_text("TRY CREATING A .CFG FILE.  THANKS. ERROR #");
  console.print_integer_line(static_cast<std::int16_t>(number));
}

void report_fatal(Console& console, const RunError& error) {
  // What the run printed so far is out, whatever becomes of the report.
  console.flush();
  std::string report = "\r\n";
  report += error_message(error.number());
  report += " in line No line number in module DAYGEMMN at address ";
  report += error_address(error.where());
  report += "\r\n";
  console.write_plain(report);
  // Redirected runs skip the prompt and the wait, so an unattended run ends without a key.
  if (console.interactive()) {
    console.write_plain("\r\nHit any key to return to system");
    Console::pause(1000);
    console.wait_for_key();
    console.write_plain("\r\n");
  }
}

}  // namespace daygem
