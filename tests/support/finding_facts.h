// What a finding decides, apart from its words, for the unit tests of the
// check's findings: a rewording changes none of it.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "check/findings/findings.h"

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

}  // namespace daygem::check_test
