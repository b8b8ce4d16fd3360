// Whole outputs kept in files beside the tests and compared byte for byte,
// so a deliberate rewording is one regeneration, not an edit of every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace daygem::testing {

/// DAYGEM_UPDATE_GOLDEN=1 in the environment: the kept outputs are written
/// afresh from what the program prints now, and nothing is compared.
bool updating_golden();

/// `got` against the file `path` keeps: equal, or a failure that shows the
/// lines apart. Under updating_golden() the file is written instead, but
/// for `crlf` (a Windows build's output, which is only compared).
/// `crlf`: the file's lines, kept as Linux ends them, are given CR LF before
/// they are compared, as the Windows build ends its own. `rewrapped`: where a token stands
/// for a name of another length than it had when the file was written, the
/// lines may break elsewhere; the words are still compared, in order.
::testing::AssertionResult matches_golden(const std::string& path, const std::string& got, bool crlf = false,
                                          bool rewrapped = false);

/// `output` with each `path` in it (and the path with its links resolved)
/// written as `token`, so a file kept does not depend on the scratch directory.
std::string with_token(std::string output, const std::string& path, const std::string& token = "{board}");

}  // namespace daygem::testing
