// The page's part of the screens in sets: each date's forms, and each form
// a caller on a plain-text terminal gets, as its text.
#pragma once

#include <string>

#include "check/model/board.h"
#include "check/model/plan.h"

namespace daygem {

/// The most of a form's bytes the page shows as text.
inline constexpr std::size_t max_form_text = 16384;

/// The section, to go before the page's end; empty without --also. A form
/// of RIPscrip, or one with ANSI sequences, is named only: the page draws neither.
std::string sets_html(const Board& board, const Plan& plan);

}  // namespace daygem
