#include "check/model/config_reading.h"

#include <algorithm>

#include "check/model/board_probes.h"
#include "core/errors.h"
#include "platform/whole_file.h"
#include "textfile/text_file.h"

namespace daygem {

namespace {

using LineEnd = ConfigReading::LineEnd;

std::vector<LineEnd> line_ends_of(const std::string& bytes) {
  std::vector<LineEnd> ends;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n')
      ends.push_back({i, i == 0 || bytes[i - 1] != '\r'});
    else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
      ends.push_back({i, false});
  }
  return ends;
}

}  // namespace

int ConfigReading::line_at(std::size_t offset) const {
  auto after = std::lower_bound(line_ends.begin(), line_ends.end(), offset,
                                [](const LineEnd& end, std::size_t at) { return end.at < at; });
  return 1 + static_cast<int>(after - line_ends.begin());
}

int ConfigReading::line_of(ConfigField field, std::size_t entry) const {
  // The reads stand in file order: five lines, the count, then entry 1, 2, ...
  std::size_t at = field == ConfigField::random_file ? 5 + entry : static_cast<std::size_t>(field);
  if (at < reads.size() && reads[at].field == field && reads[at].entry == entry) return line_at(reads[at].begin);
  return 0;
}

std::vector<int> ConfigReading::lf_only_lines() const {
  std::vector<int> lines;
  std::size_t stop = read_stop();
  int line = 1;
  for (const LineEnd& end : line_ends) {
    if (end.at >= stop) break;
    if (end.lf_only) lines.push_back(line);
    ++line;
  }
  return lines;
}

std::size_t ConfigReading::read_stop() const {
  if (reads.empty()) return 0;
  const FieldRead& last = reads.back();
  return last.end.value_or(last.begin);
}

std::string_view folder_of(std::string_view name) {
  std::size_t separator = name.find_last_of("/\\");
  return separator == std::string_view::npos ? std::string_view() : name.substr(0, separator + 1);
}

ConfigReading read_config_for_check(FileSystem& files, std::string_view name) {
  ConfigReading reading;
  reading.name = name;
  reading.current_directory = files.real_path(".");
  std::string_view folder = folder_of(name);
  reading.directory = folder.empty() ? reading.current_directory : files.real_path(folder);
  FileFacts facts = file_facts_of(files, name);
  reading.kind = facts.kind;
  reading.identity = facts.identity;
  if (reading.kind != EntryKind::missing && reading.kind != EntryKind::regular &&
      reading.kind != EntryKind::directory) {
    // Never opened: a FIFO would keep the check waiting. The run refuses it.
    reading.error = error::path_file_access;
    return reading;
  }
  // Past the channel, which holds no more than the run: a regular file ends,
  // and its lines are counted to the last however long it is. A failure
  // here is one that read_config meets and reports.
  WholeFile file_bytes = read_whole_file(files, name);
  reading.bytes = std::move(file_bytes.bytes);
  if (file_bytes.opened) reading.bytes_whole = file_bytes.fault == FileFault::none;
  reading.line_ends = line_ends_of(reading.bytes);
  TextFile file(files);
  try {
    read_config(file, name, reading.config, &reading.reads);
  } catch (const RunError& raised) {
    reading.error = raised.number();
  }
  file.close();
  return reading;
}

}  // namespace daygem
