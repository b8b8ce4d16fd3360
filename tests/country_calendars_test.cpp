// The countries' calendars of examples/calendars against the npm library
// date-holidays: each line's days, worked out by DayGem's own calendar, are
// the library's days of the holiday it names, and each public holiday the
// library lists has a line. Every difference is in the table below, with
// its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calendar/holiday_calendar.h"
#include "calendar/holiday_file.h"

namespace daygem {
namespace {

using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr int first_checked = 1990;
constexpr int last_checked = 2100;

/// Where a line's comment is not the library's English name for the holiday.
struct LibraryName {
  const char* country;
  const char* code;
  const char* names;  // the library's, '|' between two
};
const LibraryName library_names[] = {
    {"US", "PRES", "Washington's Birthday"},
    {"US", "LABO", "Labour Day"},
    {"DE", "UNIT", "National Holiday"},
    {"DE", "REFO", "Reformation Day"},
    {"DE", "BOXD", "Boxing Day"},
    {"DE", "ROSE", "Shrove Monday"},
    {"DE", "MART", "Saint Martin"},
    {"DE", "VOLK", "Memorial Day"},
    {"DE", "TOTE", "Totensonntag"},
    {"DE", "ADVA", "1. Advent"},
    {"DE", "ADVB", "2. Advent"},
    {"DE", "ADVC", "3. Advent"},
    {"DE", "ADVD", "4. Advent"},
    {"AT", "MAYD", "Staatsfeiertag"},
    {"AT", "STST", "Boxing Day"},
    {"CH", "NATD", "Bundesfeiertag"},
    {"CH", "STST", "Boxing Day"},
    {"CH", "FATH", "Vätertag"},
    {"NL", "BOXD", "Boxing Day"},
    {"NL", "MART", "Saint Martin"},
    {"NL", "KNGD", "King's Day"},
    {"NL", "QUEE", "Queen's Day"},
    {"NL", "SINT", "St Nicholas' Eve"},
    {"BE", "NIKO", "Saint Nicholas"},
    {"IT", "LIBE", "Liberation from Nazi-Fascism (1945)"},
    {"IT", "STST", "Boxing Day"},
    {"IT", "UNIT", "National Day 2011"},
    {"ES", "HISP", "Fiesta Nacional de España"},
    {"ES", "CONS", "Día de la Constitución Española"},
    {"NO", "MIDE", "Midsummar Eve"},
    {"PL", "BOXD", "Boxing Day"},
    {"CZ", "WENC", "St. Wenceslas Day (Czech Statehood Day)"},
    {"CZ", "BOXD", "Boxing Day"},
    {"NZ", "KING", "Queen's Birthday|King's Birthday"},
    {"AU", "KING", "Queen's Birthday|King's Birthday"},
    {"CH", "BERC", "Berchtoldstag"},
    {"BR", "CONS", "Revolução Constitucionalista"},
    {"MX", "MUER", "All Souls' Day"},
    {"AR", "MALV", "Day of the Veterans and the Fallen in the Malvinas War"},
    {"AR", "AFIR", "Day of Affirmation of Argentine Rights over the Malvinas, Islands and Antarctic Sector"},
    {"AR", "GUEM", "Anniversary of the Passing to Immortality of General Martín Miguel de Güemes"},
    {"AR", "BELG", "Anniversary of the Passing to Immortality of General Manuel Belgrano"},
    {"AR", "SANM", "Anniversary of the Passing to Immortality of General José de San Martín"},
    {"AR", "CENS", "National Census 1991|National Census 2001|National Census 2010|National Census 2022"},
    {"AR", "BICE",
     "National Holiday for the Bicentennial of the May Revolution|Bicentennial of the Creation and First Oath of "
     "Allegiance to the Argentine Flag|Bicentennial of the Battle of Tucumán|Bicentennial of the Assembly of the Year "
     "XIII|Bicentennial of the Battle of Salta"},
    {"AR", "MUND", "National Holiday for the World Football Champions in the FIFA World Cup QATAR 2022"},
    {"AR", "PUEN", "Bridge Day|Tourism Purposes Non-Working Day"},
};

/// Holidays of most of a country's provinces or states, which the library
/// lists under them alone: checked against one of them.
struct Regional {
  const char* country;
  const char* code;
  const char* region;  // as the library names it: "CA-ON"
};
const Regional regionals[] = {
    {"CA", "VICT", "CA-ON"},  {"CA", "THAN", "CA-ON"},  {"CA", "BOXD", "CA-ON"}, {"CA", "REME", "CA-BC"},
    {"GB", "SUMB", "GB-ENG"}, {"AU", "KING", "AU-NSW"}, {"CH", "BERC", "CH-ZH"}, {"BR", "CONS", "BR-SP"},
};

/// What a difference allows, in the years from `first` to `last`.
enum class Allows {
  line_days,     // days of the line that the library lacks
  library_days,  // days of the library's holiday that the line lacks
  both,
};

struct Difference {
  const char* countries;  // blank between two
  const char* codes;      // the lines' codes; for a library holiday without a line, its name
  int first;
  int last;
  Allows allows;
  const char* reason;
};

const Difference differences[] = {
    // Observances the library does not list for the country.
    {"US", "LINC WASH DLSS ASHW FOOL PALM GOOD ARME FLAG DLSF SPRI SUMM AUTU WINT", 1990, 2100, Allows::line_days,
     "an observance of the built-in table that the library does not list"},
    {"CA", "EAST XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"GB", "VALE HALL GUYF REMS XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"IE", "VALE HALL XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"DE", "HALL NIKO", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"AT", "VALE ASHW HALL MART ADVA ADVB ADVC ADVD NIKO", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"CH", "VALE HALL ADVA ADVB ADVC ADVD NIKO XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"BE", "XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"FR", "EPIP VALE EAST MUSI XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"IT", "VALE FATH XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"ES", "VALE XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"SE", "VALE ADVA ADVB ADVC ADVD", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"NO", "LUCI", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"DK", "VALE SANK ADVA ADVB ADVC ADVD LUCI NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"FI", "VALE VAPP ADVA ADVB ADVC ADVD LUCI", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"CZ", "VALE WITC NIKO NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"AU", "VALE HALL XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"NZ", "VALE HALL GUYF XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"NZ", "MOTH FATH", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"BR", "JUNI", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"MX", "REYE VALE EAST NINO FATH HALL POSA XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"CO", "MOTH FATH AMOR HALL VELI NOVE XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"BR", "CARN", 1990, 2100, Allows::line_days,
     "the library has Carnival's Saturday, Monday, Tuesday and Ash Wednesday; the line its Sunday too"},
    {"CL", "VALE MOTH FATH XMEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"ZA", "VALE XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"AR", "VALE EAST FATH AMIG NINO PRIM MOTH", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    // Days the file's words can't say.
    {"US", "ELEC", 1990, 2100, Allows::line_days,
     "the library has the presidential election alone, every fourth year; the file has every November's"},
    {"IE", "BRIG", 2023, 2100, Allows::both,
     "the first Monday of February, or 1 February itself when it is a Friday: the file takes the Monday"},
    {"CA", "CANA", 1990, 2100, Allows::line_days,
     "Canada Day on a Sunday: the Holidays Act makes 2 July the holiday, the library keeps 1 July alone"},
    {"AU", "AUSD", 1990, 2100, Allows::line_days,
     "the library has only the Monday off for Australia Day on a weekend; the file has 26 January as well"},
    {"ES", "NEWY EPIP HISP IMMA XMAS", 1990, 2100, Allows::library_days,
     "a holiday on a Sunday moves to the Monday where a region so decides: the file keeps the day itself"},
    {"BR", "Election Day", 1990, 2100, Allows::library_days,
     "Brazil's election days, the first and the last Sunday of October in even years, days off anyway: no line "
     "for them (the library has them in every even year, though until 1996 Brazil voted on other days)"},
    {"CL", "INDI", 2025, 2095, Allows::both,
     "the June solstice falls on 06-20 in Santiago and on 06-21 in UTC, the zone this test computes in"},
    // The library's faults.
    {"CL", "SATU", 1990, 2100, Allows::line_days,
     "the library has Easter Sunday for Chile's Easter holidays; the law gives Holy Saturday (Ley 2.977)"},
    {"CL", "CARM", 1990, 2006, Allows::library_days,
     "the library has Our Lady of Mount Carmel in every year; a holiday since 2007 (Ley 20.148)"},
    {"CL", "REFO", 1990, 2007, Allows::library_days,
     "the library has it in every year; a holiday since 2008 (Ley 20.299), the line REFO SINCE 2008"},
    {"CL", "LIBE UNID", 1990, 2001, Allows::line_days,
     "11 September until 1998, then National Unity Day on the first Monday of September until 2001: the library "
     "has neither"},
    {"CL", "PEPA RAZA", 1990, 1999, Allows::both,
     "the library moves them to a Monday in every year; a law of 2000 first did (Ley 19.668)"},
    {"CL", "FIES", 2007, 2016, Allows::line_days,
     "17 September on a Monday is a holiday since 2007 (Ley 20.215); the library has it only since 2017"},
    {"CL", "PUEN", 1990, 2006, Allows::library_days,
     "the library has 20 September on a Friday in every year; a holiday since 2007 (Ley 20.215)"},
    {"ZA", "HUMA FREE YOUT WOME HERI RECO", 1990, 1994, Allows::library_days,
     "holidays of the Public Holidays Act of 1994, since 1995: the library has them in earlier years too"},
    {"ZA", "FOUN ASCE REPU KRUG VOWD", 1990, 1994, Allows::line_days,
     "holidays until the Public Holidays Act of 1994 replaced them in 1995: the library lacks them"},
    {"ZA", "VOTE", 1994, 2021, Allows::line_days,
     "election days are public holidays by the Electoral Act: the library has only 2024's"},
    {"ZA", "XMAS", 2016, 2022, Allows::line_days,
     "27 December, declared a public holiday for Christmas on a Sunday in 2016 and 2022: the library lacks them"},
    // Laws that changed: the file keeps today's calendar in every year.
    {"CZ", "GOOD", 1990, 2015, Allows::library_days, "a public holiday since 2016 (line GOOD SINCE 2016)"},
    {"SE", "WHIT", 2005, 2100, Allows::library_days, "a public holiday until 2004 (line WHIT UNTIL 2004)"},
    {"SE", "NATD", 1990, 2004, Allows::library_days, "a public holiday since 2005 (line NATD SINCE 2005)"},
    {"IE", "MAYD", 1990, 1993, Allows::library_days, "a bank holiday since 1994 (line MAYD SINCE 1994)"},
    {"AT", "GOOD", 2019, 2100, Allows::line_days,
     "a day off for the Protestant churches until 2018, for no one since 2019; still Good Friday"},
    {"CH", "FATH", 1990, 2008, Allows::line_days, "the library has it since 2009"},
    {"NZ", "WAIT ANZA", 1990, 2013, Allows::library_days,
     "a Monday off for a weekend's since 2014 (the Amendment Act 2013); the library gives it in every year"},
    {"GB", "EMAY", 2020, 2020, Allows::line_days, "moved to 8 May in 2020 for VE Day (the line VEDA)"},
    {"GB", "SPRB", 2022, 2022, Allows::both, "moved to 2 June in 2022 for the Platinum Jubilee"},
};

std::string normal_name(std::string name) {
  for (std::size_t at = name.find("\xe2\x80\x99"); at != std::string::npos; at = name.find("\xe2\x80\x99"))
    name.replace(at, 3, "'");
  return name;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string date_text(sys_days day) {
  year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

/// A comment that names the holiday in the country's language first,
/// "Dia do Trabalho / Labour Day", names it in English after the slash.
std::string english_name(const std::string& comment) {
  std::size_t slash = comment.rfind(" / ");
  return slash == std::string::npos ? comment : comment.substr(slash + 3);
}

int year_of(const std::string& date) { return std::stoi(date.substr(0, 4)); }

bool checked(const std::string& date) { return year_of(date) >= first_checked && year_of(date) <= last_checked; }

struct Line {
  std::string code;
  std::string region;              // the library's region it is checked against; empty: the country
  std::vector<std::string> names;  // the library's names of its holiday
  std::set<std::string> days;      // YYYY-MM-DD
};

struct Country {
  std::string code;
  std::vector<Line> lines;  // one for each code, in the file's order
  std::vector<std::string> errors;
};

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The country's lines and their days, by DayGem's calendar.
Country daygem_days(const std::filesystem::path& path) {
  Country country;
  country.code = path.stem().string();
  HolidayFile file = read_holiday_text(read_bytes(path));
  if (!file.table_off()) country.errors.push_back("no TABLE OFF: the built-in table's holidays would show");
  std::map<std::string, std::size_t> index;
  std::map<std::string, std::vector<std::pair<int, int>>> years_of_code;  // each line's SINCE to UNTIL
  for (const HolidayLineError& error : file.errors)
    country.errors.push_back("line " + std::to_string(error.line) + ": " + error.text + ": " + error.reason);
  for (const HolidayLine& line : file.holidays) {
    const std::string& code = line.code;
    if (code.size() != 4 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
      country.errors.push_back("line " + std::to_string(line.line) + ": " + code + " is not four letters");
    // A code on several lines only for a holiday whose days the law fixes
    // year by year, or whose law changed: lines of years that don't overlap.
    bool one_off = line.date_text.size() == 10 && line.date_text[4] == '-';
    // A day of one year holds in that year alone.
    const int since = one_off ? std::stoi(line.date_text)
                              : static_cast<int>(line.date.since.value_or(year{first_year}));
    const int until = one_off ? since : static_cast<int>(line.date.until.value_or(year{last_year}));
    auto [spans, fresh] = years_of_code.try_emplace(code);
    bool overlaps = std::any_of(spans->second.begin(), spans->second.end(), [&](const std::pair<int, int>& other) {
      return since <= other.second && other.first <= until;
    });
    spans->second.emplace_back(since, until);
    if (!fresh && !one_off && overlaps)
      country.errors.push_back("line " + std::to_string(line.line) + ": " + code + " is on an earlier line too");
    if (index.count(code)) continue;
    index[code] = country.lines.size();
    Line ours{code, "", {english_name(line.comment)}, {}};
    for (const Regional& regional : regionals)
      if (country.code == regional.country && code == regional.code) ours.region = regional.region;
    for (const LibraryName& name : library_names)
      if (country.code == name.country && code == name.code) ours.names = split(name.names, '|');
    country.lines.push_back(ours);
  }
  HolidayCalendar calendar = holiday_calendar(file);
  // A year on either side, for a day off that falls in the year before or after.
  for (int y = first_checked - 1; y <= last_checked + 1; ++y) {
    sys_days day{year{y} / 1 / 1};
    for (const std::vector<const Holiday*>& on : holidays_of_year(calendar, year{y})) {
      for (const Holiday* holiday : on)
        if (holiday->from_file()) country.lines[index.at(holiday->code)].days.insert(date_text(day));
      day += std::chrono::days{1};
    }
  }
  return country;
}

struct LibraryHoliday {
  std::set<std::string> days;
  std::set<std::string> public_days;
};

/// The library's holidays: country, then English name.
std::map<std::string, std::map<std::string, LibraryHoliday>> library_days(const std::vector<Country>& countries) {
  std::set<std::string> asked;
  for (const Country& country : countries) {
    asked.insert(country.code);
    for (const Line& line : country.lines)
      if (!line.region.empty()) asked.insert(line.region);
  }
  std::string codes;
  for (const std::string& code : asked) codes += (codes.empty() ? "" : ",") + code;
  std::string command = "node " DAYGEM_TEST_SOURCE "/npm/library_holidays.js " DAYGEM_NPM_DIR " " + codes + " " +
                        std::to_string(first_checked - 1) + " " + std::to_string(last_checked + 1);
  std::map<std::string, std::map<std::string, LibraryHoliday>> holidays;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return holidays;
  std::string text;
  char buffer[1 << 16];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (pclose(pipe) != 0) return {};
  for (const std::string& row : split(text, '\n')) {
    std::vector<std::string> fields = split(row, '\t');
    if (fields.size() != 4) continue;
    LibraryHoliday& holiday = holidays[fields[0]][normal_name(fields[3])];
    holiday.days.insert(fields[1]);
    if (fields[2] == "public") holiday.public_days.insert(fields[1]);
  }
  return holidays;
}

bool has_word(const char* words, const std::string& word) {
  for (const std::string& each : split(words, ' '))
    if (each == word) return true;
  return false;
}

/// The difference that allows `date` of `code` (a line's, or a library
/// holiday's name) to be on one side only; none where no row does.
const Difference* allowed(const std::string& country, const std::string& code, const std::string& date,
                          bool line_side) {
  for (const Difference& difference : differences) {
    if (!has_word(difference.countries, country)) continue;
    bool named = has_word(difference.codes, code) || std::string(difference.codes) == code;
    if (!named || year_of(date) < difference.first || year_of(date) > difference.last) continue;
    if (difference.allows == Allows::both ||
        (line_side ? difference.allows == Allows::line_days : difference.allows == Allows::library_days))
      return &difference;
  }
  return nullptr;
}

/// The holidays of all countries by the library: by country (or region), then by name.
using Library = std::map<std::string, std::map<std::string, LibraryHoliday>>;

/// Each of `country`'s days against the library's, each difference one that is
/// allowed, counted in `used`; how many of its lines are a region's.
int compare_with_the_library(const Country& country, Library& library, std::map<const Difference*, int>& used) {
  int regional_lines = 0;
  EXPECT_TRUE(country.errors.empty()) << "faults of the file:\n" << testing::PrintToString(country.errors);
  std::map<std::string, LibraryHoliday>& theirs = library[country.code];
  std::set<std::string> named;
  for (const Line& line : country.lines) {
    LibraryHoliday holiday;
    for (const std::string& name : line.names) named.insert(name);
    std::map<std::string, LibraryHoliday>& source = line.region.empty() ? theirs : library[line.region];
    if (!line.region.empty()) ++regional_lines;
    for (const std::string& name : line.names) {
      if (auto found = source.find(name); found != source.end())
        holiday.days.insert(found->second.days.begin(), found->second.days.end());
    }
    for (const std::string& day : line.days)
      if (checked(day) && !holiday.days.count(day)) {
        const Difference* difference = allowed(country.code, line.code, day, true);
        ++used[difference];
        EXPECT_TRUE(difference) << line.code << " (" << line.names.front() << ") falls on " << day
                                << ", a day the library does not give it";
      }
    for (const std::string& day : holiday.days)
      if (checked(day) && !line.days.count(day)) {
        const Difference* difference = allowed(country.code, line.code, day, false);
        ++used[difference];
        EXPECT_TRUE(difference) << line.code << " (" << line.names.front() << ") does not fall on " << day
                                << ", a day the library gives it";
      }
  }
  for (const auto& [name, holiday] : theirs) {
    if (named.count(name)) continue;
    for (const std::string& day : holiday.public_days)
      if (checked(day)) {
        const Difference* difference = allowed(country.code, name, day, false);
        ++used[difference];
        EXPECT_TRUE(difference) << "no line for the public holiday " << name << " on " << day;
      }
  }
  return regional_lines;
}

TEST(CountryCalendars, AgreeWithTheDateHolidaysLibrary) {
  if (std::system("node --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "skipped: node is not installed";
  if (!std::filesystem::exists(DAYGEM_NPM_DIR "/node_modules/date-holidays/package.json"))
    GTEST_SKIP() << "skipped: date-holidays is not installed in " DAYGEM_NPM_DIR " (make test installs it)";

  std::vector<Country> countries;
  for (const auto& entry : std::filesystem::directory_iterator(DAYGEM_CALENDARS))
    if (entry.path().extension() == ".HOL") countries.push_back(daygem_days(entry.path()));
  std::sort(countries.begin(), countries.end(), [](const Country& a, const Country& b) { return a.code < b.code; });
  ASSERT_GE(countries.size(), 20u);
  Library library = library_days(countries);
  for (const Country& country : countries)
    ASSERT_TRUE(library.count(country.code)) << "node did not list the holidays of " << country.code;

  std::map<const Difference*, int> used;  // days each allowed difference covers
  int country_years = 0;
  int regional_lines = 0;
  for (const Country& country : countries) {
    SCOPED_TRACE(country.code);
    regional_lines += compare_with_the_library(country, library, used);
    country_years += last_checked - first_checked + 1;
  }
  std::printf("%d country-years checked against date-holidays, %d to %d, %d lines against a province's or a state's\n",
              country_years, first_checked, last_checked, regional_lines);
  for (const Difference& difference : differences) {
    EXPECT_TRUE(used.count(&difference)) << "a difference the calendars no longer have: " << difference.countries << " "
                                         << difference.codes << ": " << difference.reason;
    if (used.count(&difference))
      std::printf("allowed, %d days: %s %s (%d-%d): %s\n", used[&difference], difference.countries, difference.codes,
                  difference.first, difference.last, difference.reason);
  }
}

}  // namespace
}  // namespace daygem
