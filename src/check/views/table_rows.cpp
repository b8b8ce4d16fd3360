/*
 * Lays out a table row as two padded columns and a state in its severity's colour, giving an
 * overlong head its own line so that the states still line up.
 */
#include "check/views/table_rows.h"

#include <algorithm>

namespace daygem {

namespace {

constexpr std::size_t date_column = 16;
constexpr std::size_t screen_column = 16;

}  // namespace

int state_colour(Severity severity) {
  switch (severity) {
    case Severity::ok: return colour::text;
    case Severity::note: return colour::note;
    case Severity::warning: return colour::warning;
    case Severity::problem: break;
  }
  return colour::problem;
}

std::string padded(std::string text, std::size_t width) {
  // A text of 16 characters in a column of 16 becomes 17 long, so it never touches what follows.
  text.resize(std::max(text.size() + 1, width), ' ');
  return text;
}

void print_row(Console& console, const std::string& date, const std::string& screen, const std::string& state,
               Severity severity) {
  constexpr std::size_t indent = date_column + screen_column;
  std::string head = padded(date, date_column) + padded(screen, screen_column);
  console.set_colour(colour::text, Console::own_colour);
  if (head.size() > indent) {
    // A long name gets the line to itself.
    print_wrapped(console, head);
    // These 32 blanks stand in for the head and match the indent passed with the state.
    console.print_text(std::string(indent, ' '));
  } else {
    console.print_text(printable(head));
  }
  print_wrapped(console, state, indent, state_colour(severity));
}

}  // namespace daygem
