// What a drawn screen tells beside its picture: its SAUCE credit, and a
// clear that hides the run's credit from callers.
#pragma once

#include <string>

#include "preview/ansi_art.h"

namespace daygem {

/// "\"Winter\" by Jane, Owls": the SAUCE title, author and group the screen
/// has, as its code page 437 bytes; empty when it has none of them.
std::string sauce_words(const ScreenArt& art);

/// "clears the screen after its line 1 (ESC[2J): callers never see the
/// credit"; empty when the credit stays to be seen.
std::string credit_unseen_words(const ScreenArt& art);

}  // namespace daygem
