// The DAYGEM.HOL reader over an arbitrary file, and the calendar it gives.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"
#include "calendar/year_holidays.h"
#include "fuzz_check.h"
#include "platform/memory/memory_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace std::chrono;
  daygem::MemoryFileSystem files;
  files.files[daygem::holiday_file_name] = std::string(reinterpret_cast<const char*>(data), size);
  daygem::HolidayFile file = daygem::read_holiday_file(files);
  FUZZ_CHECK(files.open_handles() == 0);
  FUZZ_CHECK(file.state == daygem::HolidayFile::State::read);
  // Every line is read, skipped or reported once, numbered as an editor counts.
  std::set<int> lines;
  for (const daygem::HolidayLine& line : file.holidays) {
    FUZZ_CHECK(line.line >= 1 && line.line <= file.lines);
    FUZZ_CHECK(lines.insert(line.line).second);
    FUZZ_CHECK(!line.code.empty() && line.code.size() <= daygem::max_code_length);
    for (char c : line.code) FUZZ_CHECK((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    for (const std::string& screen : line.screens) FUZZ_CHECK(!screen.empty());
  }
  for (const daygem::HolidayLineError& error : file.errors) {
    FUZZ_CHECK(error.line >= 1 && error.line <= file.lines);
    FUZZ_CHECK(lines.insert(error.line).second);
    FUZZ_CHECK(!error.reason.empty());
  }
  daygem::HolidayCalendar calendar = daygem::holiday_calendar(file);
  // A line out of its years holds no day.
  for (const daygem::Holiday& holiday : calendar.holidays)
    for (year y : {1992y, 2000y, 2100y})
      if (!holiday.date.holds_in(y)) FUZZ_CHECK(!daygem::span_in(holiday.date, y));
  // A year's holidays stay in that year, in date order, the shown one first on its day.
  for (year y : {1992y, 2000y, 2100y}) {
    std::vector<daygem::YearHoliday> holidays = daygem::year_holidays(calendar, y);
    for (std::size_t i = 0; i < holidays.size(); ++i) {
      FUZZ_CHECK(holidays[i].date.ok() && holidays[i].date.year() == y);
      FUZZ_CHECK(!holidays[i].screens.empty());
      bool first_of_day = i == 0 || holidays[i - 1].date != holidays[i].date;
      if (i > 0) FUZZ_CHECK(holidays[i - 1].date <= holidays[i].date);
      FUZZ_CHECK(holidays[i].shown == first_of_day);
    }
  }
  // The run's lookup agrees with the year's list.
  std::optional<daygem::DayHoliday> christmas = daygem::holiday_of_day(calendar, "12-25", "2000");
  std::string shown;
  for (const daygem::YearHoliday& holiday : daygem::year_holidays(calendar, std::chrono::year{2000}))
    if (holiday.shown && holiday.date == std::chrono::year{2000} / 12 / 25) shown = holiday.code;
  FUZZ_CHECK(christmas ? christmas->code == shown : shown.empty());
  // A range's places, in years near and far: counted once a year as a plan
  // counts them, they are the run's own, and ascend from 1 or more.
  daygem::DayPlaces places(calendar);
  for (const daygem::Holiday& holiday : calendar.holidays) {
    if (!holiday.from_file()) continue;
    std::vector<int> taken = daygem::holiday_places(places, holiday, 50);
    FUZZ_CHECK(taken.size() <= 50);
    for (std::size_t i = 0; i < taken.size(); ++i) FUZZ_CHECK(taken[i] >= 1 && (i == 0 || taken[i - 1] < taken[i]));
    for (year y : {1000y, 2500y, 6096y, 9999y}) {
      std::optional<daygem::DaySpan> span = daygem::span_in(holiday.date, y);
      if (!span) continue;
      for (sys_days day : {span->first, span->last}) {
        const int place = places.of(holiday, day);
        FUZZ_CHECK(place >= 1 && place == daygem::day_place(calendar, holiday, day));
      }
    }
  }
  return 0;
}
