// The public holidays of the countries' calendars (the lines under
// "; Public holidays") against a second reference: an npm package made for
// that one country. A small adaptor per package, tests/npm/PACKAGE.js, lists
// its holidays as YYYY-MM-DD and a name, one a line. Every day on one side
// only is in the table below, with its reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/calendar_headings.h"
#include "support/command_output.h"

namespace daygem {
namespace {

struct Reference {
  const char* country;   // the calendar, examples/calendars/XX.HOL
  const char* package;   // as npm names it; its adaptor is tests/npm/<package without '@', '/' as '-'>.js
  const char* argument;  // the adaptor's own, after the years; may be empty
  int first;             // the years it is compared in
  int last;
};

const Reference references[] = {
    {"DE", "feiertagejs", "", 1990, 2100},
    {"FR", "@socialgouv/jours-feries", "", 1990, 2100},
    {"SE", "swedish-holidays", "", 1990, 2100},
    {"FI", "finnish-holidays-js", "", 1990, 2100},
    {"PL", "poland-public-holidays", "", 1990, 2100},
    {"CZ", "czech-holidays", "", 1990, 2100},
    // Its table of Easter ends with 2099.
    {"DK", "holidays-nordic", "dk", 1990, 2099},
    {"NO", "holidays-nordic", "no", 1990, 2099},
    {"US", "@18f/us-federal-holidays", "", 1990, 2100},
    // IL TR SA AE EG MA IR
    {"IL", "@hebcal/core", "", 1990, 2100},
    // IN NG KE
    {"IN", "@ishubhamx/panchangam-js", "", 1990, 2100},
};

/// Which side's days a difference allows.
enum class Side { file, package };

struct Difference {
  const char* country;
  const char* what;  // lines' codes (the file's days), or the package's names of a day ('|' between two)
  int first;
  int last;
  Side side;
  const char* reason;
};

const Difference differences[] = {
    {"DE", "UNIT", 1990, 1990, Side::file,
     "17 June, the Federal Republic's Day of German Unity until the Unification Treaty: the package has 3 October "
     "alone"},
    {"DE", "BUSS", 1990, 1994, Side::file,
     "a public holiday in every state until 1994, abolished but in Saxony from 1995 on: the package keeps today's "
     "list in every year"},
    {"SE", "WHIT", 1990, 2004, Side::file,
     "a public holiday until 2004 (1989:253): the package keeps today's list in every year"},
    {"SE", "Sveriges nationaldag", 1990, 2004, Side::package,
     "a public holiday since 2005 (1989:253), the Flag Day before: the package keeps today's list in every year"},
    {"FI", "GOOD EAST EAMO ASCE PENT", 2049, 2076, Side::file,
     "Easter is on 18 April 2049 and 19 April 2076: the package's Easter is two weeks late in those years"},
    {"FI", "Good Friday|Easter Sunday|Easter Monday|Ascension Day|Pentecost", 2049, 2076, Side::package,
     "the package's Easter is two weeks late in 2049 and 2076"},
    {"FI", "EPIP ASCE", 1990, 1991, Side::file,
     "on Saturdays from 1973 until 1991, back on their days since 1992: the package has their days in every year"},
    {"FI", "Epiphany|Ascension Day", 1990, 1991, Side::package, "on Saturdays from 1973 until 1991"},
    {"FI", "Midsummer Eve|Christmas Eve", 1990, 2100, Side::package,
     "the package lists the eves, days off by custom but no public holidays by law"},
    // IL TR SA AE EG MA IR
    {"IL", "ELEC", 1992, 2022, Side::file, "the days of the Knesset elections, which the package does not know"},
    {"PL", "XMEV", 2025, 2100, Side::file,
     "a public holiday since 2025 by the act of 2024: the package is older than that"},
    {"PL", "Three Kings' Day", 1990, 2010, Side::package,
     "a public holiday again since 2011: the package keeps today's list in every year"},
    {"CZ", "LIBE", 1990, 1991, Side::file, "on 9 May until 1991: the package has 8 May in every year"},
    {"CZ", "Liberation Day", 1990, 1991, Side::package, "on 8 May only since 1992: the package has it in every year"},
    {"CZ", "Good Friday", 1990, 2015, Side::package,
     "a public holiday since 2016 (359/2015 Sb.): the package keeps today's list in every year"},
    {"CZ", "St. Wenceslas Day|Struggle for Freedom and Democracy Day", 1990, 1999, Side::package,
     "state holidays since 2000 (245/2000 Sb.): the package keeps today's list in every year"},
    {"DK", "PRAY", 1990, 2023, Side::file,
     "Prayer Day is the fourth Friday after Easter: the package's is a week late, and still listed after 2023"},
    {"DK", "Store bededag", 1990, 2099, Side::package,
     "the package's Prayer Day is a week late, and still listed after its repeal in 2023"},
    {"DK", "WHIT", 1990, 2099, Side::file, "the package lacks Whit Monday"},
    {"DK NO", "All Saints' Day", 1990, 2099, Side::package,
     "the package gives Denmark and Norway Sweden's All Saints' Day, no holiday there"},
    {"DK NO", "Christmas Eve|Nytårsaften|Nyttårsaftan", 1990, 2099, Side::package,
     "the package lists the eves, days off by custom but no public holidays by law"},
    // IN NG KE
    {"IN", "REPU GOOD INDE GAND XMAS EIDF EIDA MUHA MAWL", 1990, 2100, Side::file,
     "the package is an almanac of the Hindu calendar, its adaptor gives the festivals alone: it has no national, "
     "Christian or Islamic days"},
};

std::string adaptor_name(std::string package) {
  if (!package.empty() && package.front() == '@') package.erase(0, 1);
  for (char& c : package)
    if (c == '/') c = '-';
  return package + ".js";
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// The package's days: date, then its names; none when the adaptor failed.
std::map<std::string, std::vector<std::string>> package_days(const Reference& reference, bool& failed) {
  std::string command = "node " DAYGEM_TEST_SOURCE "/npm/" + adaptor_name(reference.package) + " " DAYGEM_NPM_DIR " " +
                        std::to_string(reference.first) + " " + std::to_string(reference.last) + " " +
                        reference.argument;
  std::map<std::string, std::vector<std::string>> days;
  std::optional<std::string> output = testing::command_output(command);
  failed = !output;
  const std::string text = output.value_or("");
  for (const std::string& row : split_lines(text)) {
    std::size_t tab = row.find('\t');
    if (tab == 10) days[row.substr(0, 10)].push_back(row.substr(11));
  }
  return days;
}

std::set<std::string> names(const std::string& text, char separator) {
  std::set<std::string> each;
  std::istringstream in(text);
  for (std::string name; std::getline(in, name, separator);) each.insert(name);
  return each;
}

const Difference* allowed(const Reference& reference, const std::vector<std::string>& whats, const std::string& date,
                          Side side) {
  int y = std::stoi(date.substr(0, 4));
  for (const Difference& difference : differences)
    if (names(difference.country, ' ').count(reference.country) && difference.side == side && y >= difference.first &&
        y <= difference.last)
      for (const std::string& what : whats)
        if (names(difference.what, side == Side::file ? ' ' : '|').count(what)) return &difference;
  return nullptr;
}

void PrintTo(const Reference& reference, std::ostream* out) {
  *out << reference.country << " by " << reference.package;
}

class SecondReference : public ::testing::TestWithParam<Reference> {};

TEST_P(SecondReference, PublicHolidaysAgree) {
  const Reference& reference = GetParam();
  if (std::system("node --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "skipped: node is not installed";
  if (!std::filesystem::exists(std::string(DAYGEM_NPM_DIR "/node_modules/") + reference.package + "/package.json"))
    GTEST_SKIP() << "skipped: " << reference.package
                 << " is not installed in " DAYGEM_NPM_DIR " (make test installs it)";
  bool failed = false;
  std::map<std::string, std::vector<std::string>> theirs = package_days(reference, failed);
  ASSERT_FALSE(failed) << "the adaptor of " << reference.package << " failed";
  ASSERT_FALSE(theirs.empty()) << reference.package << " listed no day";
  std::map<std::string, std::vector<std::string>> ours = days_under(
      read_bytes(std::string(DAYGEM_CALENDARS "/") + reference.country + ".HOL"), Scope::country, reference.first,
      reference.last);

  std::map<const Difference*, int> used;
  for (const auto& [date, codes] : ours)
    if (!theirs.count(date)) {
      const Difference* difference = allowed(reference, codes, date, Side::file);
      ++used[difference];
      EXPECT_TRUE(difference) << codes.front() << " is a public holiday on " << date << ", which " << reference.package
                              << " does not list";
    }
  for (const auto& [date, names] : theirs)
    if (!ours.count(date)) {
      const Difference* difference = allowed(reference, names, date, Side::package);
      ++used[difference];
      EXPECT_TRUE(difference) << reference.package << " lists " << names.front() << " on " << date
                              << ", which is no day of the file's public holidays";
    }
  std::set<std::string> all;
  for (const auto& [date, codes] : ours) all.insert(date);
  for (const auto& [date, names] : theirs) all.insert(date);
  std::printf("%s: %zu holiday days of %d to %d compared with %s, %zu on both sides\n", reference.country, all.size(),
              reference.first, reference.last, reference.package, ours.size() + theirs.size() - all.size());
  for (const Difference& difference : differences) {
    if (!names(difference.country, ' ').count(reference.country)) continue;
    EXPECT_TRUE(used.count(&difference)) << "a difference the calendar no longer has: " << difference.what << ": "
                                         << difference.reason;
    if (used.count(&difference))
      std::printf("allowed, %d days: %s (%d-%d): %s\n", used[&difference], difference.what, difference.first,
                  difference.last, difference.reason);
  }
}

INSTANTIATE_TEST_SUITE_P(Countries, SecondReference, ::testing::ValuesIn(references),
                         [](const ::testing::TestParamInfo<Reference>& info) { return std::string(info.param.country); });

}  // namespace
}  // namespace daygem
