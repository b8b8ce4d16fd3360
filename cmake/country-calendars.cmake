# Builds the country calendars of examples/calendars into daygem-check, so an
# installed program writes them without the source tree:
#   cmake -DCALENDAR_DIR=... -DOUTPUT=... -P country-calendars.cmake
# Each file's first line names its country: "; DAYGEM.HOL: the holidays of Sweden, ...".
file(GLOB calendars "${CALENDAR_DIR}/*.HOL")
list(SORT calendars)
set(data "")
set(entries "")
set(index 0)
foreach(calendar ${calendars})
  get_filename_component(code "${calendar}" NAME_WE)
  file(READ "${calendar}" opening LIMIT 200)
  if(NOT opening MATCHES "^; DAYGEM\\.HOL: the holidays of ([^,\r\n]+),")
    message(FATAL_ERROR "${calendar}: the first line does not name the country")
  endif()
  set(country "${CMAKE_MATCH_1}")
  file(READ "${calendar}" bytes HEX)
  string(LENGTH "${bytes}" hex_length)
  math(EXPR length "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
  string(APPEND data "constexpr char calendar_${index}[] = {${bytes}};\n")
  string(APPEND entries "    {\"${code}\", \"${country}\", {calendar_${index}, ${length}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  message(FATAL_ERROR "no calendars in ${CALENDAR_DIR}")
endif()
set(text "// Made by cmake/country-calendars.cmake from examples/calendars: do not edit.
#include \"check/setup/country_calendars.h\"

namespace daygem {

namespace {

${data}
constexpr CountryCalendar calendars[] = {
${entries}};

}  // namespace

std::span<const CountryCalendar> country_calendars() { return calendars; }

}  // namespace daygem
")
# Rewritten only when it changes, so a build without new calendars compiles nothing.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${text}" @ONLY)
