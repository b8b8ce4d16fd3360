// The version both programs carry; CMake reads it from here for the packages.
#pragma once

#include <string_view>

namespace daygem {

inline constexpr std::string_view program_version = "1.2";

}  // namespace daygem
