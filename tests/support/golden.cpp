#include "support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace daygem::testing {

namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

/// The lines where the two differ, with a line either side: enough to see a
/// rewording without a diff tool.
std::string difference(const std::string& kept, const std::string& got) {
  std::vector<std::string> want = split_lines(kept), have = split_lines(got);
  std::size_t head = 0;
  while (head < want.size() && head < have.size() && want[head] == have[head]) ++head;
  std::size_t tail = 0;
  while (tail < want.size() - head && tail < have.size() - head &&
         want[want.size() - 1 - tail] == have[have.size() - 1 - tail])
    ++tail;
  constexpr std::size_t most = 20;
  std::ostringstream out;
  out << "first difference at line " << head + 1 << " (- kept, + got):\n";
  if (head > 0) out << "  " << want[head - 1] << "\n";
  for (std::size_t i = head; i < want.size() - tail && i < head + most; ++i) out << "- " << want[i] << "\n";
  for (std::size_t i = head; i < have.size() - tail && i < head + most; ++i) out << "+ " << have[i] << "\n";
  if (tail > 0) out << "  " << want[want.size() - tail] << "\n";
  if (head == want.size() - tail && head == have.size() - tail) out << "(they differ in line ends or bytes unseen)\n";
  return out.str();
}

/// The text with each run of blanks and line ends one blank.
std::string words_of(const std::string& text) {
  std::string words;
  for (char ch : text) {
    bool blank = ch == ' ' || ch == '\n' || ch == '\r';
    if (!blank)
      words += ch;
    else if (!words.empty() && words.back() != ' ')
      words += ' ';
  }
  return words;
}

}  // namespace

bool updating_golden() {
  // DAYGEM_UPDATE_VIEWS was the views' own name for it.
  for (const char* name : {"DAYGEM_UPDATE_GOLDEN", "DAYGEM_UPDATE_VIEWS"}) {
    const char* value = std::getenv(name);
    if (value && std::string(value) == "1") return true;
  }
  return false;
}

::testing::AssertionResult matches_golden(const std::string& path, const std::string& got, bool crlf, bool rewrapped) {
  // The files keep what Linux prints; a Windows run under wine only compares.
  if (updating_golden() && !crlf) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << got;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure() << path << " is not there: DAYGEM_UPDATE_GOLDEN=1 writes it, from:\n" << got;
  std::ostringstream kept_text;
  kept_text << in.rdbuf();
  std::string kept;
  for (char ch : kept_text.str()) {
    if (ch == '\n' && crlf && (kept.empty() || kept.back() != '\r')) kept += '\r';
    kept += ch;
  }
  if (got == kept || (rewrapped && words_of(got) == words_of(kept))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " differs; DAYGEM_UPDATE_GOLDEN=1 writes it afresh where the "
                                       << "change is meant.\n"
                                       << difference(kept, got);
}

std::string with_token(std::string output, const std::string& path, const std::string& token) {
  std::error_code ignored;
  std::string real = std::filesystem::path(path).is_absolute() ? std::filesystem::canonical(path, ignored).string()
                                                               : "";
  std::vector<std::string> paths = {path};
  if (!real.empty() && real != path) paths.push_back(real);
  // The longer first, so one path inside the other is not half replaced.
  std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& p : paths)
    for (std::size_t at = 0; (at = output.find(p, at)) != std::string::npos; at += token.size())
      output.replace(at, p.size(), token);
  return output;
}

}  // namespace daygem::testing
