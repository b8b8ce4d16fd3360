#include "screens/sibling_screens.h"

#include <algorithm>
#include <memory>
#include <new>

#include "calendar/holiday_file.h"
#include "core/errors.h"
#include "screens/screen_paths.h"
#include "screens/screen_source.h"
#include "text/ascii.h"
#include "textfile/file_replacement.h"
#include "textfile/replacement_set.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

std::size_t name_start(std::string_view name) {
  std::size_t start = name.size();
  while (start > 0 && !is_path_separator(name[start - 1]) && name[start - 1] != ':') --start;
  return start;
}

/// Where the extension's dot is, or the name's end.
std::size_t stem_end(std::string_view name) {
  const std::size_t start = name_start(name);
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot < start ? name.size() : dot;
}

/// The words of the error table, as the run's own lines shout them.
std::string fault_words(FileFault fault) { return upper_case(error_message(replacement_error(fault))); }

/// Why a sibling screen gives no bytes, as a clause of the sibling's line.
std::string unreadable(const std::string& name, FileFault fault) {
  const bool missing = fault == FileFault::file_missing || fault == FileFault::dir_missing;
  return name + (missing ? " DOESN'T EXIST" : " CAN'T BE READ");
}

/// One form's console line: `done` once it is in place, or else `failed`
/// and the fault's words; a line that needs no set is `failed` as it is.
struct FormLine {
  std::string done;
  std::string failed;
  std::unique_ptr<FileReplacement> prepared;
};

/// Prepares one sibling for the set.
FormLine prepare_sibling(Installation& run, const SiblingSources& sources, const std::string& target_name) {
  FileSystem& files = run.platform.files;
  const std::string target = run.config.target_dir + target_name;
  // The set's start finished a rewrite in place that a kill cut short.
  const FileFacts target_facts = files.file_facts(target);
  std::string why;  // the sources that gave nothing, so far
  FileHandle from = 0;
  std::string source;
  for (const std::string& name : {sources.chosen, sources.fallback}) {
    if (name.empty()) continue;
    const ScreenJudgement judged = judge_screen(files, run.config, name, target_facts);
    FileFault fault = judged.refused() ? FileFault::access_refused
                                       : files.open_read(screen_path(run.config, name), from);
    // A link swapped since the judgement leads to a file never judged.
    std::string opened;
    if (fault == FileFault::none &&
        (files.open_identity(from, opened) != FileFault::none || opened != judged.facts.identity)) {
      files.close(from);
      fault = FileFault::access_refused;
    }
    if (fault == FileFault::none) {
      source = name;
      break;
    }
    why += (why.empty() ? "" : ", ") + unreadable(name, fault);
  }
  const std::string before = why.empty() ? "" : why + ".  ";
  if (source.empty()) return {"", before + target_name + " LEFT AS IT IS", nullptr};
  // Nothing is written through a link another user planted.
  FileFault fault = target_facts.refused_link ? FileFault::access_refused : FileFault::none;
  auto copy = std::make_unique<FileReplacement>(files);
  if (fault == FileFault::none) fault = copy->begin(target_facts);
  if (fault == FileFault::none) fault = copy->append_from(from, 0);
  files.close(from);
  if (fault == FileFault::none) fault = copy->prepare(true);
  const std::string failed = before + source + " NOT COPIED TO " + target_name + ": ";
  if (fault != FileFault::none) return {"", failed + fault_words(fault), nullptr};
  return {before + source + " COPIED TO " + target_name, failed, std::move(copy)};
}

/// Whether `a` and `b` name one file or directory: by name, or as the system resolves them.
bool same_place(FileSystem& files, const std::string& a, const std::string& b) {
  if (same_ignoring_case(a, b)) return true;
  const std::string real = files.real_path(a.empty() ? "." : a);
  if (!real.empty() && real == files.real_path(b.empty() ? "." : b)) return true;
  const FileFacts one = files.file_facts(a);
  return !one.identity.empty() && one.identity == files.file_facts(b).identity;
}

std::string_view file_part(std::string_view path) { return path.substr(name_start(path)); }

/// The targets of the set: the display file, then each form, as FileFacts::path gives them.
std::vector<std::string> set_targets(FileSystem& files, const ScreenConfig& config,
                                     const std::vector<std::string>& extensions) {
  std::vector<std::string> targets{files.file_facts(display_path(config)).path};
  for (const std::string& extension : extensions)
    if (!is_own_extension(config, extension))
      targets.push_back(files.file_facts(config.target_dir + sibling_name(config.target_file, extension)).path);
  return targets;
}

}  // namespace

std::string_view extension_of(std::string_view name) {
  const std::size_t end = stem_end(name);
  return end == name.size() ? std::string_view() : name.substr(end + 1);
}

bool is_own_extension(const ScreenConfig& config, std::string_view extension) {
  return same_ignoring_case(extension, extension_of(config.target_file));
}

std::string sibling_name(std::string_view name, std::string_view extension) {
  const std::size_t end = stem_end(name);
  std::string_view decides = end == name.size() ? std::string_view() : name.substr(end + 1);
  auto is_letter = [](char c) { return ascii_upper(c) >= 'A' && ascii_upper(c) <= 'Z'; };
  if (std::none_of(decides.begin(), decides.end(), is_letter))
    decides = name.substr(name_start(name), end - name_start(name));
  const auto letter = std::find_if(decides.begin(), decides.end(), is_letter);
  std::string form(extension);
  // A board on a case-sensitive system reads logon.asc beside logon.ans.
  if (letter != decides.end())
    for (char& c : form) c = *letter == ascii_upper(*letter) ? ascii_upper(c) : ascii_lower(c);
  return std::string(name.substr(0, end)) + "." + form;
}

bool is_sibling_extension(std::string_view extension) {
  if (extension.empty() || extension.size() > 3) return false;
  for (char c : extension) {
    const char u = ascii_upper(c);
    if (!((u >= 'A' && u <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string add_sibling_extension(std::vector<std::string>& also, std::string_view extension) {
  if (!is_sibling_extension(extension)) return "--also needs an extension of 1 to 3 letters or digits";
  std::string upper = upper_case(extension);
  if (std::find(also.begin(), also.end(), upper) != also.end()) return "--also " + upper + " is given twice";
  also.push_back(std::move(upper));
  return "";
}

SiblingSources sibling_sources(std::string_view installed_screen, std::string_view extension) {
  SiblingSources sources{sibling_name(installed_screen, extension), ""};
  if (!same_ignoring_case(installed_screen, default_screen_name))
    sources.fallback = sibling_name(default_screen_name, extension);
  return sources;
}

std::string board_file_words(FileSystem& files, const ScreenConfig& config, std::string_view config_name,
                             std::string_view form) {
  const std::string target = config.target_dir + std::string(form);
  if (same_place(files, target, std::string(config_name))) return "the board's configuration";
  if (same_place(files, target, holiday_file_name)) return "the board's holiday file";
  const std::string name(file_part(target));
  std::vector<std::string> screens = config.random_files;
  screens.emplace_back(default_screen_name);
  if (same_place(files, config.target_dir, config.source_dir) ||
      std::any_of(screens.begin(), screens.end(), [&](const std::string& screen) {
        return same_ignoring_case(file_part(screen), name) || same_place(files, target, screen_path(config, screen));
      }))
    return "a screen";
  return "";
}

void finish_unfinished_set(Installation& run, const std::vector<std::string>& extensions) {
  finish_set(run.platform.files, set_targets(run.platform.files, run.config, extensions));
}

void install_siblings(Installation& run, std::string_view installed_screen,
                      const std::vector<std::string>& extensions) {
  ReplacementSet own(run.platform.files);
  ReplacementSet& set = run.set ? *run.set : own;
  // The built-in COPY left the display file's new version in the set, first.
  const bool with_display = !set.empty();
  std::vector<FormLine> lines;
  for (const std::string& extension : extensions) {
    const std::string target_name = sibling_name(run.config.target_file, extension);
    // The display file itself is never its own sibling: its credit would go.
    if (is_own_extension(run.config, extension)) continue;
    FormLine line;
    try {
      const std::string own_file = board_file_words(run.platform.files, run.config, run.config_name, target_name);
      if (!own_file.empty())
        line.failed = target_name + " LEFT AS IT IS: IT IS " + upper_case(own_file);
      else
        line = prepare_sibling(run, sibling_sources(installed_screen, extension), target_name);
    } catch (const std::bad_alloc&) {
      line = {"", target_name + " LEFT AS IT IS: OUT OF MEMORY", nullptr};
    }
    if (line.prepared) set.add(std::move(line.prepared));
    lines.push_back(std::move(line));
  }
  const std::vector<FileFault> faults = set.commit();
  if (with_display && faults.front() != FileFault::none) raise_error(replacement_error(faults.front()));
  std::size_t member = with_display ? 1 : 0;
  for (const FormLine& line : lines) {
    if (line.done.empty()) {
      run.console.print_line(line.failed);
      continue;
    }
    const FileFault fault = faults.at(member++);
    run.console.print_line(fault == FileFault::none ? line.done : line.failed + fault_words(fault));
  }
}

}  // namespace daygem
