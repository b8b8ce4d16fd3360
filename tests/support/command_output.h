// What a test's tool prints: node with an npm reference, Debian's python,
// git. The tests compare with it; none of it is the programs' own.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace daygem::testing {

/// The standard output of `command`, run by the shell; none where it can't
/// start or ends in failure.
inline std::optional<std::string> command_output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[1 << 16];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  if (::pclose(pipe) != 0) return std::nullopt;
  return output;
}

}  // namespace daygem::testing
