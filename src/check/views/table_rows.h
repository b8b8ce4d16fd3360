// The rows of the plan's and a day's tables on the console: a date, a
// screen, and its state, which wraps under itself.
#pragma once

#include <cstddef>
#include <string>

#include "check/findings/findings.h"
#include "console/console.h"

namespace daygem {

/// `text` with blanks after it up to `width`, and at least one.
std::string padded(std::string text, std::size_t width);

/// The colour of a state: plain where all is well.
int state_colour(Severity severity);

void print_row(Console& console, const std::string& date, const std::string& screen, const std::string& state,
               Severity severity);

}  // namespace daygem
