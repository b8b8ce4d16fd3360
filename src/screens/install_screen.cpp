#include "screens/install_screen.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/errors.h"
#include "credits/credit_line.h"
#include "credits/stamp_credits.h"
#include "screens/builtin_copy.h"
#include "screens/run_command.h"
#include "screens/screen_paths.h"
#include "screens/screen_source.h"
#include "textfile/file_replacement.h"

namespace daygem {

namespace {

// A link swapped since the judgement leads elsewhere: that file was never judged.
bool same_file(const TextFile& file, const std::string& identity) {
  std::string opened;
  return file.open_identity(opened) == FileFault::none && !identity.empty() && opened == identity;
}

// Neither the copy nor an interpreter writes through a display link another
// user planted: the file it leads to is not the board's to replace.
void refuse_planted_link(const FileFacts& display) {
  if (display.refused_link) raise_error(error::path_file_access);
}

/// The built-in COPY and the stamp in one pass: the stamped line 1 and the
/// rest of the screen go into one new file beside the display file, flushed
/// and renamed once. The console shows what the two steps show, and each
/// failure ends as it would there: a copy that fails leaves the display file
/// to the stamp as it is, a line 1 the stamp can't take raises its error.
void copy_and_stamp(Installation& run, const CopyNames& names, const FileFacts& display, const std::string& screen) {
  run.console.before_command();
  auto owned = std::make_unique<FileReplacement>(run.platform.files);
  FileReplacement& replacement = *owned;
  FileFault fault = run.file.open_read_quietly(names.source);
  if (fault == FileFault::none && !same_file(run.file, screen)) fault = FileFault::access_refused;
  if (fault == FileFault::none)
    fault = names.target == display_path(run.config) ? replacement.begin(display) : replacement.begin(names.target);
  std::optional<RunError> unstampable;
  if (fault == FileFault::none) {
    try {
      const std::string head = stamp_line_one(run.file);
      fault = run.file.pass_rest_into(replacement, head);
    } catch (const RunError& raised) {
      unstampable = raised;
    }
  }
  run.file.close();
  if (fault != FileFault::none) {
    replacement.abandon();
    run.platform.console.write_stdout(copy_failed(fault));
    run.console.after_command();
    stamp_credits(run.file, run.console, names.target);
    return;
  }
  run.platform.console.write_stdout(copy_done());
  run.console.after_command();
  announce_stamp(run.console);
  if (unstampable) throw *unstampable;
  // In a set, the display file takes its place with its other forms.
  FileFault committed = run.set ? replacement.prepare(true) : replacement.commit(true);
  if (committed != FileFault::none) raise_error(replacement_error(committed));
  if (run.set) run.set->add(std::move(owned));
}

/// Where the built-in COPY copies a command it can take, the copy and the
/// stamp are one pass; an interpreter's copy is stamped after it.
std::optional<CopyNames> one_pass_names(Installation& run, std::string_view command) {
  if (command.size() > max_command_length || command_interpreter(run.platform.commands)) return std::nullopt;
  return copy_names(command);
}

}  // namespace

std::string probe_screen(TextFile& file, FileSystem& files, const ScreenConfig& config, std::string_view name,
                         const FileFacts& display) {
  ScreenJudgement judged = judge_screen(files, config, name, display);
  if (judged.refused()) raise_error(error::path_file_access);
  file.open_read(screen_path(config, name));
  const bool judged_file = same_file(file, judged.facts.identity);
  file.close();
  if (!judged_file) raise_error(error::path_file_access);
  return judged.facts.identity;
}

void install_screen(Installation& run, std::string_view screen_name) {
  // A new installation starts a new set: what one that failed prepared goes.
  if (run.set) run.set->abandon();
  // Nothing has touched the display file since it was looked at, unless an
  // installation before this one did.
  std::optional<FileFacts> known = std::exchange(run.display, std::nullopt);
  const FileFacts display = known ? std::move(*known) : run.platform.files.file_facts(display_path(run.config));
  const std::string screen = probe_screen(run.file, run.platform.files, run.config, screen_name, display);
  run.console.print_line(screen_name);
  refuse_planted_link(display);
  const std::string command = copy_command(run.config, screen_name);
  if (std::optional<CopyNames> names = one_pass_names(run, command)) {
    copy_and_stamp(run, *names, display, screen);
    return;
  }
  run_command(run.platform, run.console, command);
  stamp_credits(run.file, run.console, display_path(run.config));
}

void announce_stand_in(Console& console, std::string_view missing, std::string_view taken) {
  console.print_text(missing);
  console.print_line(" DOESN'T EXIST.  WRITING " + std::string(taken));
}

std::string recover_screen(Installation& run, std::string_view failed) {
  // A stamp that failed with the display file open would otherwise make the
  // probe below fail with "File already open", and the board would keep an
  // empty screen. What the channel held is about to be replaced anyway.
  try {
    run.file.close();
  } catch (const RunError&) {
  }
  announce_stand_in(run.console, failed, default_screen_name);
  probe_screen(run.file, run.platform.files, run.config, recovery_screen_name,
               run.platform.files.file_facts(display_path(run.config)));
  return recovery_screen_name;
}

}  // namespace daygem
