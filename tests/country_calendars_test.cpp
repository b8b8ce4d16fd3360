// The countries' calendars of examples/calendars against the npm library
// date-holidays: each line's days, worked out by DayGem's own calendar, are
// the library's days of the holiday it names, and each public holiday the
// library lists has a line. The heading a line stands under says what the
// library must make of it: a public holiday of the whole country, a holiday
// of some of its regions (and not of the whole country), or an observance
// (no public holiday). Every difference is in the table below, with its
// reason.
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
#include "support/calendar_headings.h"

namespace daygem {
namespace {

using std::chrono::sys_days;
using std::chrono::year;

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
    {"DE", "LIBE", "Liberation Day (75th Anniversary)|Liberation Day (80th Anniversary)"},
    {"DE", "UPRI", "75th anniversary of the GDR uprising"},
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
    {"ES", "SJUA", "San Juan"},
    {"ES", "SANT", "Santiago Apóstol|Día Nacional de Galicia"},
    {"ES", "STST", "San Esteban"},
    {"FR", "STST", "Boxing Day"},
    {"ES", "CONS", "Día de la Constitución Española"},
    {"NO", "MIDE", "Midsummar Eve"},
    {"SE", "NATD", "National Day"},
    {"PL", "BOXD", "Boxing Day"},
    {"CZ", "WENC", "St. Wenceslas Day (Czech Statehood Day)"},
    {"CZ", "BOXD", "Boxing Day"},
    {"NZ", "KING", "Queen's Birthday|King's Birthday"},
    {"AU", "KING", "Queen's Birthday|King's Birthday"},
    {"CH", "BERC", "Berchtoldstag|Saint-Berthold|2 Janvier"},
    {"PT", "REPU", "Implantação da República"},
    {"PT", "REST", "Restauração da Independência"},
    {"GR", "INDE", "Annunciation, Anniversary of 1821 Revolution"},
    {"GR", "BOXD", "Boxing Day"},
    {"RO", "NATD", "National holiday"},
    {"RO", "WOMN", "Mother's Day"},
    {"RO", "BOXD", "Boxing Day"},
    {"HU", "BOXD", "Boxing Day"},
    {"HR", "STAT", "Statehood Day|National Day"},
    {"HR", "VICT", "Victory and Homeland Thanksgiving Day and the Day of Croatian defenders"},
    {"HR", "BOXD", "Boxing Day"},
    {"RU", "MAYD", "Spring and Labour Day|Day off (transferred from May 1)"},
    {"RU", "RUSS", "Russia Day|Day off (transferred from June 12)"},
    {"RU", "DOFF",
     "Day off (transferred from March 5)|Day off (transferred from January 1)|Day off (transferred from January 2)"},
    {"UA", "MAYB", "Labour Day"},
    {"GB", "EMAY", "Early May bank holiday|Early May bank holiday (VE day)"},
    // SG VN TH PH MY ID
    {"VN", "VULA", "Seventh Lunar Month Full Moon / Vu Lan Festival"},
    {"ID", "ISRA", "Laylat al-Miʿraj"},
    {"MY", "ISRA", "Laylat al-Miʿraj"},
    {"PH", "RIZB", "José Rizal's birthday"},
    {"CL", "DIAD", "Día adicional"},
    {"BR", "CONS", "Revolução Constitucionalista"},
    {"BR", "JORG", "Dia de São Jorge"},
    {"BR", "NEGR", "Black Awareness Day|Morte de Zumbi dos Palmares"},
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
    {"AR", "PUEN", "Bridge Day"},
    // IL TR SA AE EG MA IR
    {"IL", "ROSH", "Rosh Hashanah (Yom Teruah)|Rosh Hashanah (Day 2)"},
    {"TR", "YOUT", "Commemoration of Atatürk, Youth and Sports Day"},
    {"AE", "ISRA", "Laylat al-Miʿraj"},
    {"IR", "EIDF", "End of Ramadan (Eid al-Fitr)|Holyday for Fetr Eeid"},
    {"EG", "POLI", "National Police Day|Revolution Day 2011"},
    // IN NG KE
    {"NG", "WORK", "Worker's Day"},
    {"NG", "EIDF", "Id el Fitr"},
    {"NG", "EIDA", "Id el Kabir"},
    {"NG", "MAUL", "Birthday of Muhammad (Mawlid)"},
    {"NG", "HIJR", "Islamic New Year"},
    {"NG", "ABIO", "M.K.O Abiola Day"},
    {"NG", "CHLD", "Children's Day"},
    {"KE", "EIDF", "End of Ramadan (Eid al-Fitr)"},
    {"KE", "EIDA", "Feast of the Sacrifice (Eid al-Adha)"},
    {"KE", "MOID", "Moi Day"},
    {"KE", "MASH", "Mashujaa Day"},
    {"RO", "NEWB", "New Year's Day"},
    // JP KR
    {"JP", "SOKU", "Official Enthronement Ceremony of Emperor Heisei (Akihito)|Enthronement Ceremony Day"},
    {"JP", "NEWB", "January 2nd|January 3rd"},
    {"KR", "SUBD", "Korean Thanksgiving|Children's Day|National Foundation Day|Buddha's Birthday"},
    {"TW", "NATD", "National Day / Double Tenth Day"},
    // HK
    {"HK", "NEWY", "The first day of January|The day following the first day of January"},
    {"HK", "LNYA", "Lunar New Year's Day|The fourth day of Lunar New Year"},
    {"HK", "LNYB", "The second day of Lunar New Year|The fourth day of Lunar New Year"},
    {"HK", "LNYC", "The third day of Lunar New Year|The fourth day of Lunar New Year"},
    {"HK", "LABO", "Labour Day|The day following Labour Day"},
    {"HK", "BUDD", "Birthday of the Buddha|The day following Birthday of the Buddha"},
    {"HK", "TUEN", "Tuen Ng Festival|The day following Tuen Ng Festival"},
    {"HK", "HKSA",
     "Hong Kong Special Administrative Region Establishment Day|The day following Hong Kong Special Administrative "
     "Region Establishment Day"},
    {"HK", "MIDA",
     "The day following the Chinese Mid-Autumn Festival|The second day following the Chinese Mid-Autumn Festival"},
    {"HK", "NATD", "National Day|The day following National Day"},
    {"HK", "CHUN", "Chung Yeung Festival|The day following Chung Yeung Festival"},
    {"HK", "XMAS", "Christmas Day|The second weekday after Christmas Day"},
    {"HK", "CHIN", "Ching Ming Festival|The day following Ching Ming Festival|The day following Easter Monday"},
};

/// Holidays of most of a country's provinces or states, which the library
/// lists under them alone: checked against one of them.
struct Regional {
  const char* country;
  const char* code;
  const char* region;  // as the library names it: "CA-ON"
};
const Regional regionals[] = {
    {"CA", "VICT", "CA-ON"},  {"CA", "FAMI", "CA-ON"},  {"CA", "CIVI", "CA-ON"},
    {"CA", "THAN", "CA-ON"},  {"CA", "BOXD", "CA-ON"},  {"CA", "REME", "CA-BC"},
    {"GB", "SUMB", "GB-ENG"}, {"AU", "KING", "AU-NSW"}, {"BR", "CONS", "BR-SP"},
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
    {"AT", "GOOD", 2019, 2100, Allows::line_days,
     "an observance the library lists only while it was a day off for the Protestant churches, until 2018"},
    {"PL", "XMEV", 1990, 2024, Allows::line_days,
     "an observance the library lists only from 2025 on, as the public holiday it is since"},
    {"DK", "VALE SANK ADVA ADVB ADVC ADVD LUCI NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"FI", "VALE VAPP ADVA ADVB ADVC ADVD LUCI", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"CZ", "VALE WITC NIKO NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"AU", "VALE HALL XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"NZ", "VALE HALL GUYF XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"NZ", "MOTH FATH", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"PT", "FATH PALM MART VALE", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"GR", "VALE TSIK APOK PALM MAUN HOLS XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"RO", "VALE DRAG MART PALM NIKO XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"HU", "VALE FARS ADVA ADVB ADVC ADVD", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"HR", "VALE NIKO XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"RU", "TATI VALE MASL COSM EAST KNOW MOTH NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"UA", "VALE MOTH VYSH KUPA NIKO XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    // Holidays of one region or town, which the library does not list: it knows no regions of these countries.
    {"PT", "ANTO JOAO MADE ACOR", 1990, 2100, Allows::line_days,
     "a holiday of one region or town (Lisbon, Porto, Madeira, the Azores)"},
    {"HR", "VLAH DUJE", 1990, 2100, Allows::line_days, "a holiday of one town (Dubrovnik, Split)"},
    {"BR", "JUNI", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"MX", "REYE VALE EAST NINO FATH HALL POSA XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"CO", "MOTH FATH AMOR HALL VELI NOVE XMEV NYEV", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    {"CL", "VALE MOTH FATH XMEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"ZA", "VALE XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"AR", "VALE EAST FATH AMIG NINO PRIM MOTH", 1990, 2100, Allows::line_days,
     "an observance the library does not list"},
    // Where the law, or the scope of a line, and the library part.
    {"US", "ELEC", 1990, 2100, Allows::line_days,
     "the library has the presidential election alone, every fourth year; the file has every November's"},
    {"FR", "MOTH", 1990, 2100, Allows::both,
     "in June when Pentecost takes the last Sunday of May, by the law; the library keeps May"},
    {"CA", "CANA", 1990, 2100, Allows::line_days,
     "Canada Day on a Sunday: the Holidays Act makes 2 July the holiday, the library keeps 1 July alone"},
    {"AU", "AUSD", 1990, 2100, Allows::line_days,
     "on a weekend the library moves Australia Day to the Monday off and drops 26 January, still the day itself; the "
     "file keeps both"},
    // The library's faults.
    {"FI", "EPIP ASCE", 1990, 1991, Allows::both,
     "from 1973 until 1991 Epiphany was kept on the Saturday of 6 to 12 January and Ascension Day on the eve of "
     "Rogation Sunday, back on their days since 1992; the library has their days in those years too"},
    {"DE", "BUSS", 1990, 1994, Allows::line_days,
     "a public holiday in every state until the care insurance act abolished it from 1995 on, but in Saxony; the "
     "library has it as Saxony's alone in every year"},
    {"DE", "UNIT", 1990, 1990, Allows::line_days,
     "17 June was the Federal Republic's Day of German Unity until the Unification Treaty made it 3 October, from "
     "1991 on; the library has 3 October alone in 1990 too"},
    {"SE", "WHIT", 1990, 2004, Allows::line_days,
     "a public holiday by the law on public holidays (1989:253) until 2004, when National Day took its place; the "
     "library lists it as an observance in every year"},
    {"NL", "LIBE", 1990, 2100, Allows::line_days,
     "a recognised holiday of the Algemene termijnenwet (art. 3) in every year; the library lists it as a school "
     "holiday"},
    {"CA", "TRUT", 2021, 2100, Allows::line_days,
     "a general holiday of the Canada Labour Code since 2021; the library lists it as an observance"},
    {"CH", "NEWY GOOD EAST EAMO ASCE PENT WHIT BETT XMAS STST", 1990, 2100, Allows::line_days,
     "the library lists it for the whole country; by the Labour Act (art. 20a) only 1 August is, the cantons make "
     "the others"},
    {"CH", "NATD", 1990, 1993, Allows::line_days,
     "the whole country's by the Federal Constitution since 1994 (the vote of 1993), until then the cantons'; the "
     "library lists it for the whole country in every year"},
    {"CZ", "GOOD", 1990, 2015, Allows::library_days,
     "a public holiday since 2016, by the act 359/2015 Sb.; the library lists it in every year"},
    {"CZ", "WENC FREE", 1990, 1999, Allows::line_days,
     "state holidays since 2000, by the act 245/2000 Sb.; the library lists them in every year"},
    {"CZ", "LIBE", 1990, 1991, Allows::both,
     "on 9 May until 1991, on 8 May since 1992; the library lists 8 May in every year"},
    {"IT", "REPU", 1990, 2000, Allows::both,
     "kept on the first Sunday of June from 1977 (law 54/1977) until the law 336/2000 gave 2 June back from 2001; "
     "the library lists 2 June in every year"},
    // Days of some regions only.
    {"AU", "EASA EAST", 1990, 2100, Allows::line_days,
     "public holidays of most states, not of all (Tasmania keeps neither); the "
     "library lists them for the whole country"},
    {"GB", "EAMO", 1990, 2100, Allows::line_days,
     "a bank holiday of England, Wales and Northern Ireland, not of Scotland; the library lists it for the whole "
     "kingdom"},
    {"ES", "NEWY EPIP HISP IMMA XMAS", 1990, 2100, Allows::library_days,
     "a holiday on a Sunday moves to the Monday where a region so decides: the file keeps the day itself"},
    // Laws that changed, which the library does not know: it keeps today's calendar in every year.
    {"PT", "CORP REPU ALLS REST", 2013, 2015, Allows::library_days,
     "suspended 2013-2015 by Lei 23/2012 and given back by Lei 8/2016: the library keeps them"},
    {"GR", "MAYD", 2021, 2022, Allows::both,
     "1 May's day off moved by the ministry's decision: in 2021 to 4 May (1 May was Holy Saturday), in 2022 to 2 May "
     "(a Sunday); the library has 2024's move alone"},
    {"RO", "PENT WHIT ASSU", 1990, 2008, Allows::library_days,
     "holidays since 2009 (Law 202/2008 added them to the Labour Code): the library has them in every year"},
    {"HU", "ALLS", 1990, 1999, Allows::library_days,
     "a public holiday since 2000 (the Labour Code's list of 1999): the library has it in every year"},
    {"HR", "NEWB MAYB BORC USTA REPU REPB EPIP EAMO STAT ANTI ASSU ALLS", 1990, 1991, Allows::both,
     "Yugoslavia's holidays (Sl. list SFRJ 6/73, and Croatia's 27 July) held until Croatia's law of 25 March 1991 "
     "(NN 14/91): the library has today's calendar"},
    {"HR", "STAT", 1990, 2001, Allows::both,
     "Statehood Day was 30 May until 2001, when NN 96/2001 moved it to 25 June: the library has 25 June"},
    {"HR", "CORP INDE", 1990, 2001, Allows::library_days,
     "holidays since 2002, added by NN 96/2001: the library has them in every year"},
    {"HR", "EPIP", 2002, 2002, Allows::library_days,
     "no holiday in 2002: NN 96/2001 left it out of the list and NN 13/2002 put it back"},
    {"HR", "VICT", 1990, 1995, Allows::library_days,
     "a holiday since the holidays law of 1996 (NN 33/96), after 5 August 1995: the library has it in every year"},
    {"RU", "CONU REVB", 1990, 1991, Allows::line_days, "days off of the USSR until 1991, which the library lacks"},
    {"RU", "MAYB REVO CONS", 1990, 2004, Allows::line_days,
     "days off until 2004 (Federal Law 201-FZ of 2004 ended them): the library lacks them"},
    {"RU", "DEFE", 1990, 2001, Allows::library_days, "a day off since 2002: the library has it in every year"},
    {"RU", "RUSS", 1990, 1991, Allows::library_days, "a day off since 1992: the library has it in every year"},
    {"RU", "UNIT", 1990, 2004, Allows::library_days,
     "a day off since 2005 (Federal Law 201-FZ of 2004): the library has it in every year"},
    {"RU", "XMAS", 1990, 1990, Allows::library_days, "a day off since 1991: the library has it in every year"},
    {"RU", "NYHO NYHB", 1990, 2012, Allows::library_days,
     "2 January is a day off since 1992 and 8 January since 2013: the library has both in every year"},
    {"RU", "DEFE WOMN MAYD VICT RUSS UNIT", 2002, 2100, Allows::line_days,
     "a holiday on a weekend gives the next working day off (art. 112 of the Labour Code, since 2002): the "
     "library has 2022's days off alone"},
    {"RU", "DOFF", 2021, 2024, Allows::line_days,
     "days off the government's decree moved for the year (from a working Saturday or from a January weekend): the "
     "library has 2022's alone"},
    {"UA", "VICT", 2024, 2100, Allows::library_days,
     "since 2024 the day of remembrance and victory is 8 May (the line REME), by the law of 2023: the library "
     "keeps 9 May"},
    {"UA", "NEWY WOMN EAST TRIN MAYD MAYB VICT CONS STAT INDE DEFE XMAS", 2022, 2100, Allows::library_days,
     "martial law (Law 2136-IX, since 24 February 2022) gives no day off for a holiday on a weekend: the library "
     "gives them still"},
    {"UA", "NEWY", 1990, 2021, Allows::library_days,
     "the library has 2 January a holiday, with its days off: art. 73 of the Labour Code names 1 January alone"},
    {"UA", "ORXM", 1990, 1990, Allows::library_days,
     "Christmas, Easter and Trinity became holidays in 1991 together: the library has Easter from 1991, Christmas "
     "from its first year"},
    {"UA", "ORXM", 2023, 2023, Allows::line_days,
     "7 January stayed a holiday until the law of July 2023 put Christmas on 25 December alone from 1 September "
     "2023: the library ends it in 2022"},
    {"UA", "STAT", 2023, 2023, Allows::both,
     "the law of July 2023 moved it to 15 July from 1 September 2023, so 2023's was still 28 July: the library has "
     "15 July"},
    {"UA", "EAST TRIN", 1991, 1999, Allows::line_days,
     "the library gives Easter's and Trinity's Monday off in 1995-1997 and from 2000, not in 1991-1994 and "
     "1998-1999, under one article 67 of the Labour Code"},
    {"UA", "EAST MAYD MAYB", 1994, 2016, Allows::both,
     "Easter by 1 May: the library puts Easter's day off on 1 or 2 May, holidays themselves, and calls 3 May "
     "Labour Day's; the file gives 3 May to Easter"},
    {"UA", "CONS", 1990, 1996, Allows::library_days,
     "the Constitution of 28 June 1996 made the day a holiday: the library has it in every year"},
    {"UA", "INDE", 1990, 1991, Allows::library_days,
     "independence of 24 August 1991, a holiday since 1992: the library has it in every year"},
    {"UA", "STAT", 1990, 2021, Allows::library_days, "a holiday since 2022: the library has it in every year"},
    {"UA", "REME", 2024, 2100, Allows::line_days, "a holiday since 2024: the library keeps 9 May (the line VICT)"},
    {"UA", "CONU REVO REVB", 1990, 1999, Allows::line_days,
     "days off until 1991 (the USSR's Constitution Day) and 1999 (7 and 8 November): the library lacks them"},
    // IL TR SA AE EG MA IR
    {"TR", "MOTH FATH ATAM TEAC NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"SA EG MA", "RAMA", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"SA", "HIJR", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"EG", "MOTH", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"IR", "YALD", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"TR", "RAMA KURB", 1990, 2100, Allows::line_days,
     "the library has a feast of several days as one holiday, which its list dates by the first day alone"},
    {"SA EG", "EIDF EIDA", 1990, 2100, Allows::line_days,
     "the library has a feast of several days as one holiday, which its list dates by the first day alone"},
    {"AE", "EIDF EIDA", 1990, 2100, Allows::line_days,
     "the library has a feast of several days as one holiday, which its list dates by the first day alone, and "
     "Eid al-Fitr's from 1 Shawwal: by the cabinet's list of 2019 its days off begin on 29 Ramadan"},
    {"MA", "EIDF EIDA MAWL", 1990, 2100, Allows::line_days,
     "two days off each, the feast and the day after, in Morocco's list of public holidays: the library has the "
     "first alone"},
    {"AE", "NATD", 1990, 2100, Allows::line_days, "2 and 3 December are both National Day's: the library has 2 alone"},
    {"IL", "HANU", 1990, 2100, Allows::line_days,
     "the library has Hanukkah as one holiday of eight days, which its list dates by the first day alone"},
    {"TR SA AE EG MA IR",
     "EIDF EIDA RAMA KURB ARAF HIJR MAWL TASU ASHU ARBA RESA REZA HASA FATI ALIB MABA MAHD ALIM "
     "JAFA GHAD",
     2077, 2100, Allows::line_days,
     "the library's Islamic calendar ends with its table in 1500 AH (2077): it has no Islamic holiday after; the "
     "file's tabular calendar stands in"},
    {"IL", "PESA PESS INDE SHAV ROSH KIPP SUKK SIMC TUBI PURI SHOA ZIKA LAGB YERU HANU", 2100, 2100, Allows::line_days,
     "the library's Hebrew holidays end with 2099: it has none in 2100"},
    {"AE EG", "ARAF", 1990, 2100, Allows::line_days,
     "the day of Arafah, the eve of Eid al-Adha, is in the government's list of days off every year: the library "
     "lacks it"},
    {"AE", "COMM", 2015, 2100, Allows::line_days,
     "the day of the martyrs, a holiday by the decree of 2015: the library lacks it"},
    {"AE", "RAMA", 1990, 2100, Allows::line_days,
     "no holiday in the cabinet's lists of official holidays: the library lists the first of Ramadan as a public "
     "holiday"},
    {"AE", "ISRA", 2019, 2076, Allows::library_days,
     "left out of the official holidays since the cabinet's list of 2019, which made the public and private "
     "sectors' holidays one: the library keeps it"},
    {"IL", "ELEC", 1992, 2022, Allows::line_days,
     "the library has the Knesset elections of 2015 to 2021 alone, not those before nor 2022's"},
    {"IL", "INDE", 1990, 2003, Allows::both,
     "a 5 Iyar on a Monday moves to Tuesday by the amendment of 2004: the library moves it before 2004 too "
     "(@hebcal/core does not)"},
    {"IL", "ZIKA", 1990, 2003, Allows::both,
     "a 4 Iyar on a Sunday moves to Monday by the amendment of 2004: the library moves it before 2004 too "
     "(@hebcal/core does not)"},
    {"TR", "DEMO", 1990, 2016, Allows::library_days,
     "a holiday since 2017, added to the law on national holidays (2429) after 15 July 2016: the library has it in "
     "every year"},
    {"TR", "MAYD", 1990, 2008, Allows::library_days,
     "no holiday from 1981 until the law 5892 of 2009 made it one: the library has it in every year"},
    {"EG", "JUNE", 1990, 2013, Allows::library_days,
     "a holiday since 2014, for the events of 30 June 2013: the library has it in every year"},
    {"IR", "REZA", 1990, 2076, Allows::both,
     "kept on the last day of Safar, its 29th in a month of 29 days: the library carries 30 Safar over into 1 Rabi "
     "al-awwal"},
    {"IR", "FATI", 2006, 2006, Allows::both,
     "the library starts Jumada II 1427 a day early; @umalqura/core and hijri-converter start it on the day the "
     "file does"},
    {"IR", "FATI", 2024, 2024, Allows::both,
     "the library starts Jumada II 1446 a day late; @umalqura/core and hijri-converter start it on the day the "
     "file does"},
    {"IR", "EIDF JAFA", 2063, 2063, Allows::both,
     "the library starts Shawwal 1485 a day late; @umalqura/core and hijri-converter start it on 2063-01-30, as the "
     "file does"},
    {"MA", "HIJR MAWL EIDF EIDA", 2021, 2026, Allows::both,
     "the moon was seen a day after the day the Umm al-Qura calendar expects (a SIGHTED line): the library has the "
     "days Morocco kept"},
    {"MA", "THRO YOUT", 1990, 1999, Allows::both,
     "Hassan II's Throne Day (3 March) and Youth Day, his birthday (9 July), until 1999; Mohammed VI's since 2000: "
     "the library has today's in every year"},
    // Days the library has wrong.
    {"GB", "EMAY", 1995, 1995, Allows::both,
     "the library keeps 1 May in 1995; that year the bank holiday was 8 May, for VE Day's 50th anniversary"},
    {"GB", "SPRB", 2002, 2012, Allows::both,
     "the library keeps the last Monday of May in 2002 and 2012; those years the bank holiday was 4 June, for a "
     "jubilee"},
    {"GB", "MILL GJUB RWED", 1999, 2011, Allows::line_days,
     "a bank holiday of one year that the library lacks: 1999-12-31, 2002-06-03, 2011-04-29"},
    {"CA", "MOUR", 2022, 2022, Allows::line_days,
     "the library lacks the day of mourning of 19 September 2022, the federal staff's and some provinces' holiday"},
    {"IE", "MAYD", 1990, 1993, Allows::library_days,
     "the library has the first Monday in May before 1994, the year it became a bank holiday"},
    {"IE", "RECO", 2022, 2022, Allows::line_days, "the library lacks the public holiday of one year, 18 March 2022"},
    {"CA", "FAMI", 1990, 2007, Allows::library_days,
     "the library has Ontario's Family Day before 2008, the first year Ontario kept it"},
    // A law that changed, which the library does not know.
    {"NZ", "WAIT ANZA", 1990, 2013, Allows::library_days,
     "a Monday off for a weekend's since 2014 (the Amendment Act 2013); the library gives it in every year"},
    // Days the files leave out, and a day of the board's own time zone.
    {"BR", "Election Day", 1990, 2100, Allows::library_days,
     "Brazil's election days, the first and the last Sunday of October in even years, days off anyway: no line "
     "for them (the library has them in every even year, though until 1996 Brazil voted on other days)"},
    {"CL", "INDI", 2025, 2095, Allows::both,
     "the June solstice falls on 06-20 in Santiago and on 06-21 in UTC, the zone this test computes in"},
    // The library's faults.
    {"CO", "EAST", 1990, 2100, Allows::line_days,
     "a Sunday and no holiday of the Ley 51 de 1983, which gives Maundy Thursday and Good Friday; the library lists "
     "it as a public holiday"},
    {"CL", "EAST", 1990, 2100, Allows::line_days,
     "the law gives Good Friday and Holy Saturday (Ley 2.977); the library lists Easter Sunday as a public holiday"},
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
     "holidays of the Public Holidays Act of 1994, since 1995 (the Day of Reconciliation since 1994): the library "
     "has them in earlier years too"},
    {"ZA", "FOUN ASCE REPU KRUG VOWD", 1990, 1994, Allows::line_days,
     "the holidays before that Act, until 1993 (Founders' Day until 1994): the library lacks them"},
    {"ZA", "MAND", 1990, 2008, Allows::library_days,
     "Nelson Mandela Day, first kept on his birthday in 2009; the library lists it in every year"},
    {"ZA", "VOTE", 1994, 2021, Allows::line_days,
     "election days are public holidays by the Electoral Act: the library has only 2024's"},
    {"ZA", "XMAS", 2016, 2022, Allows::line_days,
     "27 December, declared a public holiday for Christmas on a Sunday in 2016 and 2022: the library lacks them"},
    // SG VN TH PH MY ID
    {"SG", "LANT MIDA XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"VN", "XMAS", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"SG", "POLL PRES SGFI", 1990, 2022, Allows::line_days,
     "a public holiday of one year (a polling day, SG50) that the library lacks: it has 2023's polling day alone"},
    {"SG", "POLL", 2025, 2025, Allows::line_days,
     "the polling day of the general election of 2025: the library lacks it"},
    {"SG", "VESA", 1990, 2000, Allows::line_days, "the library lists the gazetted days of 2001 to 2026 alone"},
    {"SG", "VESA", 2027, 2100, Allows::line_days, "the library lists the gazetted days of 2001 to 2026 alone"},
    {"SG", "PUAS HAJI", 1990, 2076, Allows::line_days,
     "a Sunday's day off (Holidays Act, s. 4): the library gives it to the holidays of fixed and Chinese dates "
     "alone"},
    {"SG", "HAJI", 2024, 2024, Allows::both,
     "the ministry gazetted 17 June 2024; the library means to, but its rule takes off 06-29 instead of the Umm "
     "al-Qura day, 06-16, so keeps that"},
    {"SG ID PH MY", "PUAS IDUL EIDF AIDA AIDB", 2063, 2063, Allows::both,
     "the library begins Shawwal 1485 on 31 January 2063; the Umm al-Qura tables of hijri-converter and "
     "@umalqura/core begin it on 30 January, as DayGem does"},
    {"SG ID PH MY", "PUAS HAJI IDUL ADHA ISRA MUHA MAUL EIDF EIDA AIDA AIDB NUZU RAMA ARAF HAJB", 2077, 2100,
     Allows::line_days,
     "the library's Umm al-Qura calendar ends in 2077, and it gives no day after; the file's tabular day stands in"},
    {"SG", "XMAS", 2039, 2039, Allows::both,
     "Christmas on a Sunday and Hari Raya Haji on the Monday: the day off is the Tuesday (Holidays Act, s. 4); the "
     "library puts it on the Monday, a holiday already"},
    {"VN", "TETE TETH", 1990, 2100, Allows::both,
     "the library has Tet's days off as one holiday of several days from the eve, the file as the eve (TETE) and "
     "the days after the first (TETH), four days off in all, five since 2014 (Labour Code 1994 art. 73, 2012 art. "
     "115, 2019 art. 112)"},
    {"VN", "HUNG", 1990, 2006, Allows::library_days,
     "a day off since 2007 (the Labour Code's amendment of 2007): the library has it in every year"},
    {"VN", "NATB", 2021, 2025, Allows::line_days,
     "National Day's second day off since 2021 (Labour Code 2019 art. 112), on the day the government announced: "
     "the library lacks it"},
    {"VN", "HUNG KITC LANT BUDD VULA MIDA", 1990, 2100, Allows::both,
     "the library's Vietnamese calendar begins a month a day off from @dqcai/vn-lunar's, which DayGem's months "
     "follow (the lunisolar references test)"},
    {"PH", "LANT MIDA", 1990, 2100, Allows::both,
     "the library's Chinese calendar begins a month a day off from lunar-javascript's, which DayGem's months "
     "follow (the lunisolar references test), and in 2033 puts the leap month after the eighth"},
    {"ID", "RAMA KART PAHL IBUD XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"MY", "MIDA NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"MY", "AIDA AIDB HAJI MUHA MAUL NUZU WESA THAI FEDT", 1990, 2100, Allows::line_days,
     "a Sunday's day off (Holidays Act 1951, s. 3): the library gives it to some holidays of fixed and Chinese "
     "dates alone"},
    {"MY", "CNYA", 1990, 2100, Allows::line_days,
     "Chinese New Year on a Sunday: the day off is the Tuesday, after the second day; the library gives the "
     "Monday, the second day itself"},
    {"MY", "HAJB", 2022, 2022, Allows::line_days,
     "the library moves 2022's Hari Raya Haji to 10 July and leaves the states' second day on it too: that was "
     "11 July"},
    {"MY", "AGON", 1990, 2019, Allows::both,
     "the Agong's birthday was kept on the first Saturday of June until 2016 and on 9 September in 2017-2019; the "
     "first Monday of June since 2020: the library has the Monday in every year"},
    {"MY", "MALD", 1990, 2009, Allows::library_days,
     "a federal holiday since 2010 (Sabah's and Sarawak's before): the library has it in every year"},
    {"MY", "SARA", 1990, 2015, Allows::library_days, "Sarawak's holiday since 2016: the library has it in every year"},
    {"TH", "CHIL TEAC", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"TH", "NEWY MAKH CHAK SONA SONB SONC CORO VISA QUEE ASAL LENT KING QMOT BHUM CHUL BHUB CONS NYEV", 1990, 2100,
     Allows::line_days,
     "a holiday on a weekend gives the next working day off (the cabinet's rule): the library gives none"},
    {"TH", "KING BHUM", 1990, 2016, Allows::library_days,
     "King Vajiralongkorn's birthday and King Bhumibol's memorial day, holidays since 2017: the library has them in "
     "every year"},
    {"TH", "QUEE", 1990, 2018, Allows::library_days,
     "Queen Suthida's birthday, a holiday since 2019: the library has it in every year"},
    {"TH", "CORO", 1990, 2016, Allows::both,
     "King Bhumibol's Coronation Day was 5 May until 2016, King Vajiralongkorn's 4 May since 2020: the library has "
     "4 May in every year"},
    {"TH", "VISA", 2012, 2023, Allows::both,
     "in the years of the Thai leap month (2012, 2023) the library takes India's Buddha Purnima, a month early: its "
     "own Asalha Bucha comes 88 days after, not the 58 or 59 of the other years; the file has the full moon two "
     "months before Asalha Bucha"},
    {"TH", "CORO", 2017, 2019, Allows::library_days,
     "no Coronation Day from King Bhumibol's death until the coronation of 2019: the library has it in every year"},
    {"ID", "IMLK", 1990, 2002, Allows::library_days,
     "a national holiday since 2003 (Presidential Decree 19/2002): the library has it in every year"},
    {"ID", "MAYD", 1990, 2013, Allows::library_days,
     "a national holiday again since 2014 (Presidential Decree 24/2013): the library has it in every year"},
    {"ID", "PANC", 1990, 2016, Allows::library_days,
     "a national holiday since 2017 (Presidential Decree 24/2016): the library has it in every year"},
    {"PH", "EIDF", 1990, 2001, Allows::library_days,
     "a regular holiday since 2002 (Republic Act 9177): the library has it in every year"},
    {"PH", "EIDA", 1990, 2009, Allows::library_days,
     "a regular holiday since 2010 (Republic Act 9849): the library has it in every year"},
    {"PH", "HERO", 1990, 2006, Allows::both,
     "the last Sunday of August until Republic Act 9492 made it the last Monday from 2007: the library has the "
     "Monday in every year"},
    {"PH", "EDSA", 1990, 2001, Allows::line_days, "an observance the library lists from 2002 on alone"},
    {"PH", "RIZB", 2011, 2011, Allows::line_days,
     "the library lists the 150th birthday, 19 June 2011, a Sunday, as a public holiday of the whole country; the "
     "file keeps the day an observance, as in every year"},
    // IN NG KE
    {"NG KE", "VALE MOTH FATH XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"NG KE", "EIDF EIDA MAUL HIJR", 2077, 2100, Allows::line_days,
     "the library's Islamic calendar ends in 1500 AH, 2076: it has no Islamic holidays from 2077 on"},
    {"NG", "NEWY WORK DEMO NATD XMAS BOXD", 1990, 2100, Allows::line_days,
     "a holiday on a Saturday or Sunday gives the next working day off (the government declared 27 and 28 December "
     "2021, 3 January 2022, 2 October 2023): the library gives it for Workers' and Democracy Day on a Sunday alone"},
    {"NG", "DEMO", 1990, 1999, Allows::library_days,
     "Democracy Day marks the return to civilian rule on 29 May 1999, a holiday since 2000: the library has it in "
     "every year"},
    {"NG", "DEMO", 2018, 2018, Allows::both,
     "moved to 12 June from 2019 by the President's declaration of June 2018, so 2018's was still 29 May: the "
     "library has 12 June"},
    {"NG", "EIDF EIDA", 1990, 2076, Allows::line_days,
     "the government declares two days for each Eid (2024: 10 and 11 April, 17 and 18 June): the library has the "
     "first alone"},
    {"NG", "HIJR", 1990, 2076, Allows::line_days,
     "a holiday of some northern states (Kano, Sokoto, Zamfara), not of the Federation: the library lists it for "
     "the whole country"},
    {"NG", "ABIO", 1990, 2018, Allows::both,
     "12 June was a holiday of the south-western states (Lagos, Ogun, Oyo, Osun, Ondo, Ekiti) from 1999, never of "
     "the Federation until it became Democracy Day: the library lists it for the whole country from 1990 to 2017"},
    {"NG", "CHLD", 1990, 2100, Allows::line_days,
     "a holiday of the schools alone, not of workers: the library lists it as a public holiday"},
    {"NG", "YOUT", 2020, 2100, Allows::line_days,
     "a day the government marks, no work-free day: the library lists it as a public holiday"},
    {"KE", "MOID", 2010, 2017, Allows::library_days,
     "dropped with the Constitution of 2010 until the High Court's ruling of November 2017 (JR 292 of 2017) gave "
     "10 October back from 2018: the library has it in every year"},
    {"KE", "LABO", 2022, 2022, Allows::both,
     "1 May 2022, a Sunday, gave 2 May off; the file expects Idd-ul-Fitr on 2 May and gives the next day: the "
     "library ignores Idd-ul-Fitr"},
    {"KE", "EIDF", 2063, 2063, Allows::both,
     "Shawwal 1484 begins on 30 January by the Umm al-Qura table the file follows, on the 31st by the library's "
     "calendar: a sighted day, which the moon decides"},
    {"IN", "VALE MOTH RAKH XMEV NYEV", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"IN", "EIDF EIDA MUHA MAWL HOLI MAHA BUDD DUSS DIWA NANA", 1990, 2100, Allows::line_days,
     "a holiday the central government gives every year (its yearly list of holidays at Delhi: the three national "
     "days and fourteen others): the library has the national days, Good Friday and Christmas alone"},
    {"IN", "RAMN JANM GANE", 1990, 2100, Allows::line_days,
     "a holiday of most states, or of the western states, by the lunar calendar: the library lists no state's"},
    {"IN", "AMBE", 1990, 2100, Allows::line_days,
     "a holiday of most states and of the banks, not one of the central government's fixed holidays: the library "
     "lists it for the whole country"},
    // JP KR
    {"JP", "VALE HINA WHIT MOTH TANA OBON", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"JP", "KOKU", 1990, 2006, Allows::line_days,
     "4 May between two holidays on a Sunday, or on the Monday off for Constitution Day: the day is no work day "
     "anyway, and the library lists neither"},
    {"JP", "KOKU", 2032, 2100, Allows::line_days,
     "the library has the citizens' holiday of September on the 22nd alone; with the equinox on 22 September "
     "(2032, 2049, ...) it is the 21st, between Respect for the Aged Day and the equinox"},
    {"KR", "DANO", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"KR", "ELEC TEMP", 1992, 2026, Allows::line_days,
     "the library lacks the public holidays of one year: election days (Public Official Election Act, art. 34) "
     "and the days the government declared"},
    {"KR", "NEWB", 1990, 1998, Allows::line_days,
     "2 January was a holiday until the regulations of 1998 left New Year's Day alone from 1999: the library "
     "lacks it"},
    {"KR", "LABO", 2026, 2100, Allows::line_days,
     "a public holiday since 2026, as the official gazette has it: the library lacks it"},
    {"KR", "ARBO", 1990, 2005, Allows::line_days,
     "a holiday until 2005 (the regulations of 2005 ended it from 2006): the library lacks it"},
    {"KR", "ARMF", 1990, 1990, Allows::line_days,
     "a holiday until 1990, ended with Hangul Day's by the regulations of November 1990: the library lacks it"},
    {"KR", "HANG", 1991, 2012, Allows::library_days,
     "no holiday from 1991 until 2012, a holiday again since 2013: the library has it in every year"},
    {"KR", "CONS", 1990, 2007, Allows::line_days,
     "a holiday until 2007 (the regulations of 2005 ended it from 2008): the library lists an observance"},
    {"KR", "CHUE CHUS CHUB SUBD", 2033, 2033, Allows::both,
     "the library puts the leap month of 2033 before the eighth and Chuseok in October; the Korea Astronomy and "
     "Space Science Institute's calendar has it on 7-9 September"},
    {"KR", "SEOE SEOL SEOB CHUE CHUS CHUB SUBD", 2051, 2100, Allows::both,
     "the library's table of the substitute days of Seollal and Chuseok ends with 2050, as its comment says, and "
     "its own lunar months are a day off DayGem's, checked against astronomy-engine's new moons, now and then"},
    {"KR", "BUDD CHIL GAEC HANG XMAS SAMI LIBE CONS SUBD", 2036, 2100, Allows::both,
     "the library gives a holiday on a weekend the Monday after even where another holiday falls on it; the law "
     "gives the next day that is no holiday"},
    // CN
    {"CN", "LANT QIXI GHOS CHON DONG LABA", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"CN", "WOMN YOUT CHIL ARMY", 1990, 2100, Allows::line_days,
     "half a day off for some citizens alone (women; the young of 14 to 28; children under 14; the army): the "
     "library lists a public holiday of the whole country"},
    {"CN", "SPRI MAYD NATD NEWY QING DRAG MIDA VICT", 2004, 2026, Allows::line_days,
     "days off of the State Council's yearly arrangement, as the package chinese-days has them: the library has "
     "2021's alone"},
    {"CN", "SPRI", 1990, 2007, Allows::both,
     "the first three days of the lunar year until 2007, the eve and two days 2008-2013, three days again 2014-2024 "
     "and the eve and three days since 2025 (the regulations of 1999, 2007, 2013 and 2024): the library has the "
     "eve and two days in every year"},
    {"CN", "SPRI", 2014, 2100, Allows::both,
     "the first three days of the lunar year 2014-2024, the eve and three days since 2025: the library has the eve "
     "and two days in every year"},
    {"CN", "MAYD", 2000, 2007, Allows::line_days,
     "three days from 2000 until 2007 (the regulations of 1999): the library has 1 May alone"},
    {"CN", "MAYD", 2025, 2100, Allows::line_days,
     "two days since 2025 (the regulations of 2024): the library has 1 May alone"},
    {"CN", "NATD", 1990, 1998, Allows::library_days,
     "two days until 1998, three since 1999 (the regulations of 1999): the library has three in every year"},
    {"CN", "QING DRAG MIDA", 1990, 2007, Allows::library_days,
     "holidays since 2008 (the regulations of 2007): the library has them in every year"},
    {"CN", "DRAG MIDA", 2033, 2100, Allows::both,
     "the library's lunar month begins a day off DayGem's, whose months agree with lunar-javascript's "
     "(tests/lunisolar_references_test.cpp), and it puts the leap month of 2033 before the eighth"},
    // HK
    {"HK", "LANT QIXI DONG", 1990, 2100, Allows::line_days, "an observance the library does not list"},
    {"HK", "NEWY LNYA LNYB LNYC LABO BUDD TUEN HKSA MIDA NATD CHUN XMAS CHIN", 1990, 2100, Allows::line_days,
     "the holiday itself on a Sunday, a general holiday anyway: the library lists the day off after it alone"},
    {"HK", "LABO BUDD", 1990, 1998, Allows::library_days,
     "general holidays since 1999 (the General Holidays (Amendment) Ordinance 1998): the library has them in every "
     "year"},
    {"HK", "HKSA NATD NATB", 1990, 1996, Allows::library_days,
     "general holidays since the handover of 1997: the library has them in the colony's years too"},
    {"HK", "NATB", 1997, 1998, Allows::line_days,
     "2 October was a general holiday in 1997 and 1998, until the ordinance of 1998: the library lacks it"},
    {"HK", "LNYA LNYB LNYC", 2006, 2010, Allows::both,
     "until 2011 a Sunday's Lunar New Year's Day gave the eve off (the amendment of 2011 gave the fourth day): the "
     "library has the fourth day in every year"},
    {"HK", "EAMO CHIN", 2015, 2094, Allows::both,
     "Ching Ming on Easter Sunday or Monday: the library gives the day off on Easter Monday, or calls Easter Monday "
     "the day after Ching Ming; the law gives the next day that is no holiday"},
    {"HK", "TUEN MIDA CHUN", 2033, 2100, Allows::both,
     "the library's lunar month begins a day off DayGem's, whose months agree with lunar-javascript's "
     "(tests/lunisolar_references_test.cpp), and it puts the leap month of 2033 before the eighth"},
    // TW
    {"TW", "WOMN ARBO BUDD LABO MOTH FATH YOUT SUNY TEAC RETR CONS", 1990, 2100, Allows::line_days,
     "an observance the library lists without the days off it gives them, or not at all"},
    {"TW", "LANT QIXI GHOS CHON MIDA DRAG DONG", 1990, 2100, Allows::both,
     "the library's lunar month begins a day off DayGem's, whose months agree with lunar-javascript's "
     "(tests/lunisolar_references_test.cpp), and its winter solstice is worked out in UTC, not Taipei's time"},
    {"TW", "YOUT TEAC RETR CHKS SUNY CONS", 1990, 2000, Allows::line_days,
     "holidays until 2000, when the five-day week ended them: the library lists observances or nothing"},
    {"TW", "TEAC RETR CONS LABO LNYD", 2025, 2100, Allows::line_days,
     "holidays since the Memorial Days and Holidays Act of 2025 (Labour Day and the day before the eve since "
     "2026): the library lists observances or nothing"},
    {"TW", "FOUN PEAC CHIL TOMB DRAG MIDA NATD TEAC RETR CONS LABO", 2013, 2100, Allows::line_days,
     "since 2013 a holiday on a Saturday gives the Friday before off: the library gives a Sunday's Monday alone"},
    {"TW", "FOUN", 1990, 2012, Allows::library_days,
     "the library gives 1 January on a Saturday the Friday before off in every year; until 2012 only a Sunday's "
     "gave a day off, the Monday"},
    {"TW", "LNYE LNYA LNYB LNYC LNYD", 2001, 2100, Allows::line_days,
     "the Chinese New Year's days on a weekend are made up on the next work days: the library has a fourth day and "
     "one day more in every year instead"},
    {"TW", "Chinese New Year Holiday", 1990, 2100, Allows::library_days,
     "the law gives the eve and three days, a weekend's made up after them: the library adds a day by a rule of its "
     "own in every year"},
    {"TW", "The forth day of the Chinese New Year", 1990, 2100, Allows::library_days,
     "the law gives the eve and three days: the library adds the fourth in every year"},
    {"TW", "CHIL", 1990, 2010, Allows::library_days, "a day off again since 2011: the library has it in every year"},
    {"TW", "LABO", 1990, 2025, Allows::library_days,
     "the private sector's day off: the library moves one on a weekend to the Friday or the Monday"},
    {"TW", "PEAC", 1990, 1996, Allows::library_days, "a holiday since 1997: the library has it in every year"},
    {"TW", "TOMB", 1990, 2007, Allows::both,
     "on 5 April until 2007, on the solar term since 2008: the library has the solar term in every year"},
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
  Scope scope = Scope::none;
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
  std::string text = read_bytes(path);
  HolidayFile file = read_holiday_text(text);
  std::vector<Scope> scopes = line_scopes(text);
  if (!file.table_off()) country.errors.push_back("no TABLE OFF: the built-in table's holidays would show");
  std::map<std::pair<std::string, Scope>, std::size_t> index;                          // by code and heading
  std::map<int, std::size_t> of_line;                                                  // by the file's line number
  std::map<std::pair<std::string, Scope>, std::vector<std::pair<int, int>>> years_of;  // each line's SINCE to UNTIL
  for (const HolidayLineError& error : file.errors)
    country.errors.push_back("line " + std::to_string(error.line) + ": " + error.text + ": " + error.reason);
  for (const HolidayLine& line : file.holidays) {
    const std::string& code = line.code;
    if (code.size() != 4 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
      country.errors.push_back("line " + std::to_string(line.line) + ": " + code + " is not four letters");
    // A code on several lines under one heading only for a holiday whose days
    // the law fixes year by year, or whose law changed (lines of years that
    // don't overlap); under two, as a day of the whole country in one year
    // that some regions keep every year. A one-off day, or a range of them
    // ("2024-02-10..2024-02-17").
    bool one_off = (line.date_text.size() == 10 ||
                    (line.date_text.size() == 22 && line.date_text.substr(10, 2) == "..")) &&
                   line.date_text[4] == '-';
    std::pair<std::string, Scope> key{code, scopes.at(line.line)};
    // A day of one year holds in that year alone.
    const int since = one_off ? std::stoi(line.date_text)
                              : static_cast<int>(line.date.since.value_or(year{first_year}));
    const int until = one_off ? since : static_cast<int>(line.date.until.value_or(year{last_year}));
    std::vector<std::pair<int, int>>& spans = years_of[key];
    bool overlaps = std::any_of(spans.begin(), spans.end(), [&](const std::pair<int, int>& other) {
      return since <= other.second && other.first <= until;
    });
    spans.emplace_back(since, until);
    if (index.count(key) && !one_off && overlaps)
      country.errors.push_back("line " + std::to_string(line.line) + ": " + code + " is on an earlier line too");
    if (index.count(key)) {
      of_line[line.line] = index[key];
      continue;
    }
    index[key] = of_line[line.line] = country.lines.size();
    Line ours{code, key.second, "", {english_name(line.comment)}, {}};
    if (ours.scope == Scope::none)
      country.errors.push_back("line " + std::to_string(line.line) + ": " + code + " stands under no heading");
    for (const Regional& regional : regionals)
      if (country.code == regional.country && code == regional.code) ours.region = regional.region;
    for (const LibraryName& name : library_names)
      if (country.code == name.country && code == name.code) ours.names = split(name.names, '|');
    country.lines.push_back(ours);
  }
  HolidayCalendar calendar = holiday_calendar(file, country_zone(country.code));
  // A year on either side, for a day off that falls in the year before or after.
  for (int y = first_checked - 1; y <= last_checked + 1; ++y) {
    sys_days day{year{y} / 1 / 1};
    for (const std::vector<const Holiday*>& on : holidays_of_year(calendar, year{y})) {
      for (const Holiday* holiday : on)
        if (holiday->from_file()) country.lines[of_line.at(holiday->line)].days.insert(testing::iso_day(day));
      day += std::chrono::days{1};
    }
  }
  return country;
}

struct LibraryHoliday {
  std::set<std::string> days;
  std::set<std::string> public_days;  // of the type public
  std::set<std::string> bank_days;    // of the type bank: a day off for banks, and mostly for all
};

/// The holidays of all countries by the library: by country ("SE"), one of
/// its regions ("CA-ON") or all its regions together ("CH-*": what they add to
/// the country's), then by English name.
using Library = std::map<std::string, std::map<std::string, LibraryHoliday>>;

/// The library's holidays of the countries and regions asked for. A country's
/// regions take a node of their own each, started at once, for they are many.
Library library_days(const std::vector<Country>& countries) {
  std::vector<std::string> asked{""};
  for (const Country& country : countries) {
    asked.front() += (asked.front().empty() ? "" : ",") + country.code;
    std::set<std::string> regions;
    for (const Line& line : country.lines) {
      if (!line.region.empty()) regions.insert(line.region);
      if (line.scope == Scope::regions) regions.insert(country.code + "-*");
    }
    for (const std::string& region : regions) asked.push_back(region);
  }
  std::vector<FILE*> pipes;
  for (const std::string& codes : asked) {
    std::string command = "node " DAYGEM_TEST_SOURCE "/npm/library_holidays.js " DAYGEM_NPM_DIR " '" + codes + "' " +
                          std::to_string(first_checked - 1) + " " + std::to_string(last_checked + 1);
    pipes.push_back(popen(command.c_str(), "r"));
  }
  Library holidays;
  bool failed = false;
  for (FILE* pipe : pipes) {
    if (!pipe) {
      failed = true;
      continue;
    }
    std::string text;
    char buffer[1 << 16];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    failed = pclose(pipe) != 0 || failed;
    for (const std::string& row : split(text, '\n')) {
      std::vector<std::string> fields = split(row, '\t');
      if (fields.size() != 4) continue;
      LibraryHoliday& holiday = holidays[fields[0]][normal_name(fields[3])];
      holiday.days.insert(fields[1]);
      if (fields[2] == "public") holiday.public_days.insert(fields[1]);
      if (fields[2] == "bank") holiday.bank_days.insert(fields[1]);
    }
  }
  if (failed) return {};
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

/// The days `line`'s holiday has by the library, as its heading asks: the
/// country's public or bank holidays, some region's, or any of the country's.
std::set<std::string> library_days_of(const Country& country, const Line& line, Library& library) {
  std::set<std::string> days;
  auto add = [&](const std::string& where, bool days_off) {
    std::map<std::string, LibraryHoliday>& holidays = library[where];
    for (const std::string& name : line.names)
      if (auto found = holidays.find(name); found != holidays.end()) {
        const LibraryHoliday& holiday = found->second;
        for (const std::set<std::string>* some :
             days_off ? std::vector{&holiday.public_days, &holiday.bank_days} : std::vector{&holiday.days})
          days.insert(some->begin(), some->end());
      }
  };
  if (!line.region.empty()) {
    add(line.region, false);
  } else if (line.scope == Scope::country) {
    add(country.code, true);
  } else if (line.scope == Scope::regions) {
    add(country.code + "-*", true);
    add(country.code, true);
  } else {
    add(country.code, false);
  }
  return days;
}

/// Each of `country`'s days against the library's, each difference one that is
/// allowed, counted in `used`; how many of its lines stand under each heading.
std::map<Scope, int> compare_with_the_library(const Country& country, Library& library,
                                              std::map<const Difference*, int>& used) {
  std::map<Scope, int> lines;
  EXPECT_TRUE(country.errors.empty()) << "faults of the file:\n" << ::testing::PrintToString(country.errors);
  std::map<std::string, LibraryHoliday>& theirs = library[country.code];
  std::set<std::string> named;
  auto allow = [&](const Line& line, const std::string& day, bool line_side) {
    const Difference* difference = allowed(country.code, line.code, day, line_side);
    ++used[difference];
    return difference != nullptr;
  };
  // By code: the days of its lines under "; Public holidays", and of all its lines.
  std::map<std::string, std::set<std::string>> country_days, code_days;
  // A holiday of two days may be two lines of one name: the library's days of
  // the name are those of either.
  std::map<std::string, std::set<std::string>> name_days;
  for (const Line& line : country.lines)
    for (const std::string& name : line.names) name_days[name].insert(line.days.begin(), line.days.end());
  for (const Line& line : country.lines) {
    if (line.scope == Scope::country) country_days[line.code].insert(line.days.begin(), line.days.end());
    code_days[line.code].insert(line.days.begin(), line.days.end());
  }
  int compared = 0;  // holiday-days: a line's days and its holiday's by the library, each once
  for (const Line& line : country.lines) {
    ++lines[line.scope];
    for (const std::string& name : line.names) named.insert(name);
    std::set<std::string> days = library_days_of(country, line, library);
    std::set<std::string> either = days;
    either.insert(line.days.begin(), line.days.end());
    compared += static_cast<int>(std::count_if(either.begin(), either.end(), checked));
    std::set<std::string> country_public;  // days the library makes it a public holiday of the whole country
    for (const std::string& name : line.names)
      if (auto found = theirs.find(name); found != theirs.end())
        country_public.insert(found->second.public_days.begin(), found->second.public_days.end());
    for (const std::string& day : line.days) {
      if (!checked(day)) continue;
      if (!days.count(day)) {
        EXPECT_TRUE(allow(line, day, true)) << line.code << " (" << line.names.front() << ", " << scope_name(line.scope)
                                            << ") falls on " << day << ", a day the library does not give it as such";
      } else if (line.scope != Scope::country && line.region.empty() && country_public.count(day) &&
                 !country_days[line.code].count(day)) {
        EXPECT_TRUE(allow(line, day, true))
            << line.code << " (" << line.names.front() << ") stands as " << scope_name(line.scope) << ", but on " << day
            << " the library has it as a public holiday of the whole country";
      }
    }
    std::set<std::string> ours = code_days[line.code];
    for (const std::string& name : line.names) ours.insert(name_days[name].begin(), name_days[name].end());
    for (const std::string& day : days) {
      // A day its line under another heading, or another line of its name, has is that line's to answer for.
      if (checked(day) && !ours.count(day)) {
        EXPECT_TRUE(allow(line, day, false))
            << line.code << " (" << line.names.front() << ", " << scope_name(line.scope) << ") does not fall on " << day
            << ", a day the library gives it as such";
      }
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
  std::printf("%s: %d holiday-days compared; lines: %d public, %d of some regions, %d observances\n",
              country.code.c_str(), compared, lines[Scope::country], lines[Scope::regions], lines[Scope::observed]);
  return lines;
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
  std::map<Scope, int> lines;
  for (const Country& country : countries) {
    SCOPED_TRACE(country.code);
    for (const auto& [scope, count] : compare_with_the_library(country, library, used)) lines[scope] += count;
    country_years += last_checked - first_checked + 1;
  }
  std::printf(
      "%d country-years checked against date-holidays, %d to %d: %d public holidays of a whole country, %d "
      "of some regions, %d observances\n",
      country_years, first_checked, last_checked, lines[Scope::country], lines[Scope::regions], lines[Scope::observed]);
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
