#include "screens/sibling_screens.h"

#include <algorithm>
#include <new>

#include "core/errors.h"
#include "screens/screen_paths.h"
#include "screens/screen_source.h"
#include "text/ascii.h"
#include "textfile/file_replacement.h"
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

/// Copies one sibling; gives its console line.
std::string install_sibling(Installation& run, const SiblingSources& sources, const std::string& target_name) {
  FileSystem& files = run.platform.files;
  const std::string target = run.config.target_dir + target_name;
  // A rewrite in place that a kill cut short is whole before it is read or replaced.
  finish_rewrite(files, target);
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
  if (source.empty()) return before + target_name + " LEFT AS IT IS";
  // Nothing is written through a link another user planted.
  FileFault fault = target_facts.refused_link ? FileFault::access_refused : FileFault::none;
  FileReplacement copy(files);
  if (fault == FileFault::none) fault = copy.begin(target);
  if (fault == FileFault::none) fault = copy.append_from(from, 0);
  // Closed first: Windows replaces no file that is still open.
  files.close(from);
  if (fault == FileFault::none) fault = copy.commit(true);
  if (fault != FileFault::none) return before + source + " NOT COPIED TO " + target_name + ": " + fault_words(fault);
  return before + source + " COPIED TO " + target_name;
}

}  // namespace

std::string_view extension_of(std::string_view name) {
  const std::size_t end = stem_end(name);
  return end == name.size() ? std::string_view() : name.substr(end + 1);
}

std::string sibling_name(std::string_view name, std::string_view extension) {
  return std::string(name.substr(0, stem_end(name))) + "." + std::string(extension);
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

void install_siblings(Installation& run, std::string_view installed_screen,
                      const std::vector<std::string>& extensions) {
  for (const std::string& extension : extensions) {
    const std::string target_name = sibling_name(run.config.target_file, extension);
    // The display file itself is never its own sibling: its credit would go.
    if (same_ignoring_case(extension, extension_of(run.config.target_file))) continue;
    std::string line;
    try {
      line = install_sibling(run, sibling_sources(installed_screen, extension), target_name);
    } catch (const std::bad_alloc&) {
      line = target_name + " LEFT AS IT IS: OUT OF MEMORY";
    }
    run.console.print_line(line);
  }
}

}  // namespace daygem
