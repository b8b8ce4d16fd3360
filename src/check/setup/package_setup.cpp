// --init --for: the default screen in the board software's colour codes,
// where its display file lies, and the nightly job to schedule.
#include <string>
#include <string_view>
#include <vector>

#include "check/findings/words.h"
#include "check/model/board_probes.h"
#include "check/setup/board_setup.h"
#include "check/setup/setup_files.h"

namespace daygem {

namespace board_setup {

/// The default screen in the colour codes of the board's software: line 1 a
/// short header the stamp keeps whole, then a greeting.
std::string package_screen(const BoardPackage& package, const std::string& board_name, char separator) {
  std::string header, bright, plain;
  switch (package.colours) {
    case CodeFamily::ansi: header = "\x1b[0m", bright = "\x1b[1;36m", plain = "\x1b[0m"; break;
    case CodeFamily::synchronet: header = "\x01n\x01l", bright = "\x01h\x01c", plain = "\x01n"; break;
    case CodeFamily::pipe: header = "|07", bright = "|11", plain = "|07"; break;
    case CodeFamily::wwiv:
      header =
          "\x03"
          "0",
      bright =
          "\x03"
          "1",
      plain =
          "\x03"
          "0";
      break;
    case CodeFamily::pcboard: header = "@X07@CLS@", bright = "@X0B", plain = "@X07"; break;
    case CodeFamily::wildcat: header = "@07@", bright = "@0B@", plain = "@07@"; break;
  }
  std::string text = header + "\r\n\r\n" + bright + "  Welcome to " + board_name + "!" + plain + "\r\n\r\n";
  text += "  This is DAYGEM.BBS, the default screen. The sysop has yet to draw\r\n";
  text += "  this board's own screens in " + std::string(screen_dir) + separator + ".\r\n\r\n";
  return text;
}

void print_nightly_job(Console& console, FileSystem& files, const std::vector<std::string>& forms, char separator) {
  std::vector<std::string> lines = scheduled_job_lines(forms, separator == '\\');
  console.print_line("");
  if (separator == '\\') {
    print_wrapped(console, "The nightly job: the two programs' lines of DAYGEM.BAT (README, On Windows),");
    for (const std::string& line : lines) console.print_line("  " + line);
    return;
  }
  std::string where = real_path_of(files, ".");
  if (where.empty()) where = "/srv/bbs";
  print_wrapped(console, "The nightly job (README, Scheduling on Linux), with DAYGEM_BOARD=" + unbroken(where) +
                             " in /etc/default/daygem: the line of /etc/cron.d/daygem,");
  console.print_line("  " + lines[0]);
  // Quoted for the shell the operator pastes it into.
  std::string quoted = "'";
  for (char c : where) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  print_wrapped(console, "or a systemd timer:");
  console.print_line("  systemctl enable --now daygem@$(systemd-escape -p " + quoted + ").timer");
  if (!lines[1].empty()) {
    print_wrapped(console, "with, under [Service] of systemctl edit daygem@$(systemd-escape -p " + unbroken(quoted) +
                               ").service:");
    console.print_line("  " + lines[1]);
  }
}

}  // namespace board_setup

LayoutSearch package_layout(FileSystem& files, const BoardPackage& package) {
  for (std::string_view layout : package.layouts) {
    FileFacts facts = file_facts_of(files, layout);
    // A directory on the way that is missing is the layout missing, not a fault.
    if (facts.fault != FileFault::none && facts.fault != FileFault::dir_missing)
      return {"", std::string(layout), write_fault_words(facts.fault)};
    if (facts.kind == EntryKind::directory) return {std::string(layout), "", ""};
  }
  return {};
}

std::string missing_layout_words(const BoardPackage& package) {
  std::string looked;
  for (std::string_view layout : package.layouts) looked += (looked.empty() ? "" : " or ") + std::string(layout);
  return "--init --for " + std::string(package.option) + " looks here for " + std::string(package.title) +
         "'s display file, " + std::string(package.display_file) + ", in " + looked +
         ", and finds no such directory: run it in " + std::string(package.title) + "'s own directory";
}

std::vector<std::string> scheduled_job_lines(const std::vector<std::string>& also, bool windows) {
  std::string options;
  for (const std::string& extension : also) options += " --also " + extension;
  if (windows)
    return {"daygem-check.exe --quiet" + options + " >> DAYGEM.LOG 2>&1",
            "daygem.exe" + options + " >> DAYGEM.LOG 2>&1"};
  const std::string check = "/usr/bin/daygem-check --quiet" + options;
  const std::string run = "/usr/bin/daygem" + options;
  return {
      "5 0 * * *  bbs  [ -x /usr/bin/daygem ] && . /etc/default/daygem && cd \"$DAYGEM_BOARD\" && { echo \"==== $(date -Is)\"; " +
          check + "; s=$?; " + run + "; exit $s; } >>daygem.log 2>&1",
      options.empty() ? "" : "Environment=\"DAYGEM_OPTIONS=" + options.substr(1) + "\""};
}

}  // namespace daygem
