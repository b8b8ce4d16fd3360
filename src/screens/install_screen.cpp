#include "screens/install_screen.h"

#include "core/errors.h"
#include "credits/stamp_credits.h"
#include "screens/run_command.h"
#include "screens/screen_paths.h"

namespace daygem {

void probe_screen(TextFile& file, const std::string& path) {
  file.open_read(path);
  file.close();
}

namespace {

// Neither the copy nor an interpreter writes through a display link another
// user planted: the file it leads to is not the board's to replace.
void refuse_planted_link(Installation& run) {
  if (run.platform.files.file_facts(display_path(run.config)).refused_link) raise_error(error::path_file_access);
}

}  // namespace

void install_screen(Installation& run, std::string_view screen_name) {
  probe_screen(run.file, screen_path(run.config, screen_name));
  run.console.print_line(screen_name);
  refuse_planted_link(run);
  run_command(run.platform, run.console, copy_command(run.config, screen_name));
  stamp_credits(run.file, run.console, display_path(run.config));
}

std::string recover_screen(Installation& run, std::string_view failed) {
  // A stamp that failed with the display file open would otherwise make the
  // probe below fail with "File already open", and the board would keep an
  // empty screen. What the channel held is about to be replaced anyway.
  try {
    run.file.close();
  } catch (const RunError&) {
  }
  run.console.print_text(failed);
  run.console.print_line(" DOESN'T EXIST.  WRITING DAYGEM.BBS");
  probe_screen(run.file, screen_path(run.config, recovery_screen_name));
  return recovery_screen_name;
}

}  // namespace daygem
