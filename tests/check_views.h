// daygem-check's views, the real program on scratch boards: what the files
// of their tests share.
#pragma once

#include <string>

#include "support/good_board.h"

namespace daygem::testing {

/// A screen in the shape of real art, with sequences that must never reach a terminal.
const std::string art_screen =
    "\x1b[0;1;37m\r\n\x1b[2J\x1b[1;31m\xc9\xcd\xbb \x1b[5;44mblink\x1b[0m\r\n"
    "\x1b]2;OWNED\x07\x1b[6n\x1b[?25l\r\n\x1a"
    "SAUCE00";

/// Rows of real art, each showing something; no clear among them, so a
/// screen made of them scrolls on.
const std::string art_rows =
    "\x1b[1;32m     Merry Christmas from THE NIGHT OWL!\r\n"
    "\x1b[0;32m  The sysop is away with family; the board runs on.\r\n"
    "\x1b[0;32m  Leave a message in the Christmas conference.\r\n"
    "\x1b[0;1;33;44m\xdb\xb2\xb1\xb0 \x1b[0m\r\n";

/// Whether this daygem-check draws pages; a build without libansilove says not.
bool pages_built();

}  // namespace daygem::testing
