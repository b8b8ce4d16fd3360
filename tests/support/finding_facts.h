// What a finding decides, apart from its words, for the unit tests of the
// check's findings: a rewording changes none of it.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/findings/findings.h"
#include "platform/memory/memory_platform.h"
#include "support/golden.h"

namespace daygem::check_test {

struct FindingFacts {
  Severity severity;
  FindingKind kind;
  std::string subject = "";
  std::vector<long long> figures = {};

  bool operator==(const FindingFacts&) const = default;
};

inline FindingFacts facts_of(const Finding& finding) {
  return {finding.severity, finding.kind, finding.subject, finding.figures};
}

inline std::vector<FindingFacts> facts_of(const Findings& findings) {
  std::vector<FindingFacts> facts;
  for (const Finding& finding : findings) facts.push_back(facts_of(finding));
  return facts;
}

/// As a case table writes it, the kind by its number in the enum.
inline std::ostream& operator<<(std::ostream& out, const FindingFacts& facts) {
  out << "{severity " << static_cast<int>(facts.severity) << ", kind " << static_cast<int>(facts.kind) << ", \""
      << facts.subject << "\", {";
  for (std::size_t i = 0; i < facts.figures.size(); ++i) out << (i ? ", " : "") << facts.figures[i];
  return out << "}}";
}

/// Each finding's facts and words, a line each: what a failed comparison shows.
inline std::string texts_of(const Findings& findings) {
  std::ostringstream out;
  for (const Finding& finding : findings) out << facts_of(finding) << " " << printable(finding.text) << "\n";
  return out.str();
}

/// The findings as the report prints them, after the case's name: what a
/// table of cases keeps in tests/check_views/findings/, its words pinned there.
inline std::string report_of(std::string_view name, const Findings& findings) {
  MemoryConsole redirected({}, false);
  Console plain(redirected);
  for (const Finding& finding : findings) print_finding(plain, finding);
  // Kept as Linux text: the console's DOS line ends are its own concern.
  std::string text = "== " + std::string(name) + "\n";
  for (char ch : redirected.stdout_bytes)
    if (ch != '\r') text += ch;
  return text;
}

/// `report`, all of a table's, against the file kept for it.
inline ::testing::AssertionResult keeps_its_words(const std::string& table, const std::string& report) {
  return testing::matches_golden(std::string(DAYGEM_FINDINGS_GOLDEN) + "/" + table + ".txt", report);
}

}  // namespace daygem::check_test
