/*
 * Checks the message table and the path of a raised error, from raise_error through the caught
 * RunError to its printed address.
 */
#include "core/errors.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/raised_error.h"

namespace daygem {
namespace {

// 99 has no case of its own and stands for the numbers that fall through to the default message.
TEST(Errors, Messages) {
  struct Case {
    int number;
    const char* message;
  } cases[] = {
      {5, "Illegal function call"},    {6, "Overflow"},        {7, "Out of memory"},      {14, "Out of string space"},
      {52, "Bad file name or number"}, {53, "File not found"}, {55, "File already open"}, {61, "Disk full"},
      {62, "Input past end of file"},  {64, "Bad file name"},  {67, "Too many files"},    {70, "Permission denied"},
      {75, "Path/File access error"},  {76, "Path not found"}, {99, "Unprintable error"},
  };
  for (const Case& c : cases) EXPECT_EQ(error_message(c.number), c.message) << c.number;
}

// Both errors must come from the same source line, so the raise sits in one helper that is called
// twice.
RunError raised_at_one_site() {
  return *error_raised_by([] { raise_error(error::file_not_found); });
}

TEST(Errors, RaiseCarriesTheNumberAndAStableSite) {
  RunError first = raised_at_one_site();
  RunError second = raised_at_one_site();
  EXPECT_EQ(first.number(), 53);
  std::string address = error_address(first.where());
  EXPECT_TRUE(std::regex_match(address, std::regex("[0-9A-F]{4}:[0-9A-F]{4}"))) << address;
  EXPECT_EQ(address, error_address(second.where()));
  // This location is in the same file, so the first group matches and only the line number in the
  // second tells the two addresses apart.
  EXPECT_NE(address, error_address(std::source_location::current()));
}

}  // namespace
}  // namespace daygem
