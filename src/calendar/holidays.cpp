#include "calendar/holidays.h"

#include <array>

namespace daygem {

namespace {

struct Holiday {
  std::string_view date_key;  // MM-DD, as the date text begins
  std::string_view code;      // the screen file's stem
};

// LABO and AUTU are keyed to August on purpose: boards rely on those dates.
constexpr std::array<Holiday, 34> holidays = {{
    {"01-01", "NEWY"}, {"01-20", "KING"}, {"02-12", "LINC"}, {"02-14", "VALE"}, {"02-17", "PRES"},
    {"02-22", "WASH"}, {"03-04", "ASHW"}, {"03-17", "STPA"}, {"03-20", "SPRI"}, {"04-01", "FOOL"},
    {"04-05", "DLSS"}, {"04-12", "PALM"}, {"04-17", "GOOD"}, {"04-19", "EAST"}, {"05-10", "MOTH"},
    {"05-16", "ARME"}, {"05-25", "MEMO"}, {"06-14", "FLAG"}, {"06-20", "SUMM"}, {"06-21", "FATH"},
    {"07-04", "INDE"}, {"08-07", "LABO"}, {"08-22", "AUTU"}, {"10-12", "COLU"}, {"10-18", "ZEPH"},
    {"10-25", "DLSF"}, {"10-31", "HALL"}, {"11-03", "ELEC"}, {"11-11", "VETS"}, {"11-26", "THAN"},
    {"12-21", "WINT"}, {"12-24", "XMEV"}, {"12-25", "XMAS"}, {"12-31", "NYEV"},
}};

}  // namespace

std::string find_holiday(std::string_view month_day) {
  for (const Holiday& holiday : holidays) {
    if (holiday.date_key == month_day) return std::string(holiday.code);
  }
  return {};
}

}  // namespace daygem
