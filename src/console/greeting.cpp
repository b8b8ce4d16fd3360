/*
 * Prints the opening screen and the ordinary-day list, each as a fixed run of calls on the
 * caller's Console. print_text leaves the row open and print_line ends it, so several calls build
 * one row. The date arrives as ready text.
 */
#include "console/greeting.h"

#include "core/version.h"

namespace daygem {

void show_greeting(Console& console, const ScreenConfig& config) {
  console.set_colour(14, 0);
  console.print_text("Welcome ");
  console.print_text(config.welcome_name);
  console.print_text(" from ");
  console.print_text(config.from_name);
  console.print_line(".");
  console.print_line("This is DayGem " DAYGEM_VERSION ", the screen swapper for holidays.");
  console.print_line("Created for Wildcat! BBS's by Quenlor. 1992.");
  console.print_line("");
  Console::pause(2000);
  // This colour is still set on return, so later output keeps it until another call changes it.
  console.set_colour(15, 0);
  console.print_line("Analyzing Today's date, one moment.");
  Console::pause(1000);
}

void show_list(Console& console, const ScreenConfig& config, std::string_view month_name, std::string_view day_text,
               std::string_view year_text) {
  console.print_line("");
  // The configured count is shown, not random_files.size(). The number brings its own trailing
  // blank, so 2 reads " 2  Files".
  console.print_single(config.random_count);
  console.print_line(" Files to randomly swap when it is a non-holiday");
  console.print_line("");
  console.print_line("Those files are:");
  // The entries the reader took: 1, 2, ... while not above the count.
  for (const std::string& name : config.random_files) console.print_line(name);
  console.print_line("");
  console.print_text(month_name);
  console.print_text(" ");
  console.print_text(day_text);
  console.print_text(", ");
  console.print_line(year_text);
}

}  // namespace daygem
