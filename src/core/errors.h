// The numbered errors of a run. A failing operation raises one; main's
// route decides what happens next.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace daygem {

namespace error {
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int out_of_memory = 7;
inline constexpr int out_of_string_space = 14;
inline constexpr int bad_file_name_or_number = 52;
inline constexpr int file_not_found = 53;
inline constexpr int file_already_open = 55;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int permission_denied = 70;
inline constexpr int path_file_access = 75;
inline constexpr int path_not_found = 76;
}  // namespace error

/// A raised error: its number and the operation that raised it.
class RunError {
 public:
  RunError(int number, std::source_location where) : number_(number), where_(where) {}
  int number() const { return number_; }
  const std::source_location& where() const { return where_; }

 private:
  int number_;
  std::source_location where_;
};

/// Abandons the current operation and everything that called it.
[[noreturn]] void raise_error(int number, std::source_location where = std::source_location::current());

/// The message the fatal report prints for an error number.
std::string_view error_message(int number);

/// The raise site as two groups of four upper-case hex digits, "1A2B:3C4D";
/// the same site gives the same text in every run of one build.
std::string error_address(const std::source_location& where);

}  // namespace daygem
