#include "check/findings/screen_words.h"

#include "check/findings/findings.h"
#include "check/findings/words.h"
#include "core/errors.h"
#include "screens/screen_paths.h"
#include "text/ascii.h"
#include "textfile/text_file.h"

namespace daygem {

std::string fault_words(const ScreenCheck& screen) {
  if (screen.irregular())
    return std::string(kind_words(screen.kind)) + ", not a regular file, which the run can't install";
  if (screen.refused()) return "refused, never read by the run (" + error_words(screen.open_error) + ")";
  if (screen.open_error == error::file_not_found) return "missing";
  if (screen.open_error != 0) return "unreadable (" + error_words(screen.open_error) + ")";
  if (screen.empty) return "empty, so the stamp finds no first line (" + error_words(error::input_past_end) + ")";
  if (screen.stamp_error == error::illegal_function_call)
    return "longer on line 1 than the " + std::to_string(TextFile::max_line) +
           " bytes the run reads (the stamp fails with " + error_words(screen.stamp_error) +
           ", and the run says the screen DOESN'T EXIST)";
  if (screen.stamp_error != 0)
    return "unreadable on line 1 (the stamp fails with " + error_words(screen.stamp_error) +
           ", and the run says the screen DOESN'T EXIST)";
  return "";
}

std::string screen_fault(const ScreenCheck& screen) {
  if (screen.irregular()) return std::string(kind_words(screen.kind)).substr(2) + ", no file";
  if (screen.refused()) return "refused";
  if (screen.open_error == error::file_not_found) return "missing";
  if (screen.open_error != 0) return "ERROR # " + std::to_string(screen.open_error);
  if (!screen.fits()) return "copy command too long";
  if (screen.empty) return "empty";
  if (screen.stamp_error == error::illegal_function_call)
    return "line 1 over " + std::to_string(TextFile::max_line) + " bytes";
  if (screen.stamp_error != 0) return "line 1: ERROR # " + std::to_string(screen.stamp_error);
  return "";
}

std::string outcome(const ScreenCheck& screen, const ScreenCheck& fallback) {
  switch (outcome_of(screen, fallback)) {
    case Outcome::installed: return "there";
    // Broken after the name, a line would read "missing: DAYGEM.BBS".
    case Outcome::stand_in: return screen_fault(screen) + ": " + kept_together(default_screen_name, "instead");
    case Outcome::fatal: break;
  }
  // The recovery would take the same file again.
  if (same_ignoring_case(screen.name, default_screen_name)) return screen_fault(screen) + ": the run fails";
  return screen_fault(screen) + "; " + default_screen_name + " " + screen_fault(fallback) + " too: the run fails";
}

Severity severity_of(Outcome outcome) {
  switch (outcome) {
    case Outcome::installed: return Severity::ok;
    case Outcome::stand_in: return Severity::warning;
    case Outcome::fatal: return Severity::problem;
  }
  return Severity::problem;
}

Severity outcome_severity(const ScreenCheck& screen, const ScreenCheck& fallback) {
  return severity_of(outcome_of(screen, fallback));
}

std::string nameless_fate(const ScreenCheck& fallback) {
  if (fallback.installs()) return "never read: " + kept_together(default_screen_name, "instead");
  return "never read; the run fails";
}

std::string fallback_words(const ScreenCheck& fallback) {
  if (fallback.installs()) return std::string("the run installs ") + default_screen_name + " instead";
  return std::string("the run ends with a fatal report, as ") + default_screen_name + " cannot stand in";
}

std::string outside_words(const ScreenCheck& screen) {
  return "it is " + shown(screen.real_path) + ", outside the board's directories: the check does not read it";
}

std::string names_of(const std::vector<const ScreenCheck*>& screens) {
  std::string text;
  for (const ScreenCheck* screen : screens) text += (text.empty() ? "" : " ") + shown(screen->name);
  return text;
}

std::string refusal_detail(const ScreenCheck& screen) {
  std::string link = screen.link_target.empty() ? "" : ", a link to " + shown(screen.link_target) + ",";
  std::string owner = screen.owner.empty() ? "" : " of user " + shown(screen.owner);
  switch (screen.refusal) {
    case ScreenRefusal::climbs_out:
      return shown(screen.name) + (screen.real_path.empty() ? "" : " reaches " + shown(screen.real_path));
    case ScreenRefusal::leads_outside:
      return shown(screen.path) + link + " reaches " +
             (screen.real_path.empty() ? std::string("a file it can't tell") : shown(screen.real_path)) + owner;
    case ScreenRefusal::planted_link:
      return shown(screen.path) + link + " belongs to user " + shown(screen.link_owner) + " and leads to " +
             shown(screen.real_path) + owner;
    case ScreenRefusal::wider_readers:
      return shown(screen.path) + link + " (mode " + mode_text(screen.mode) + owner + ") against the display file's " +
             (screen.display_mode == 0 ? std::string("new mode 0644") : "mode " + mode_text(screen.display_mode));
    case ScreenRefusal::none: break;
  }
  return shown(screen.path);
}

}  // namespace daygem
