// The notes beside a screen drawn in a board's colour codes: whose codes it
// is drawn in, and what of them the drawing leaves out.
#pragma once

#include <string>
#include <vector>

#include "check/model/board.h"
#include "preview/board_codes.h"

namespace daygem {

/// "Synchronet's Ctrl-A codes (found in its bytes)" or "(--codes synchronet)";
/// empty for ANSI alone found in the bytes, which needs no word.
std::string codes_note(const ScreenCodes& codes);

/// "not drawn: ^AE (2 times), @HANGUP@ (once)"; empty where every code is drawn.
std::string undrawn_note(const std::vector<UndrawnCode>& undrawn);

}  // namespace daygem
