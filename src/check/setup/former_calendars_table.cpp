// Made by scripts/former-calendars from the history of examples/calendars: do not edit.
// Each text a country's calendar has had, by its size and FNV-1a digest.
#include "check/setup/former_calendars.h"

namespace daygem {

namespace {

// clang-format off
constexpr FormerCalendar former[] = {
    {"AT", 1700, 0xd63be931d1a7d93aULL},
    {"AT", 1772, 0x24f9ac5126adfa07ULL},
    {"AT", 1772, 0x5270004fd72989a7ULL},
    {"AU", 1344, 0xfb912dc689ceff9cULL},
    {"AU", 1416, 0x72f5cdc66ee46265ULL},
    {"BE", 1281, 0xcde28e0abd2849f7ULL},
    {"BE", 1353, 0xcb78eeee86433620ULL},
    {"CA", 1263, 0xe7e8c51863b8c842ULL},
    {"CA", 1335, 0x831ad52bd463847bULL},
    {"CH", 1536, 0xda3e4110951abb4fULL},
    {"CH", 1608, 0x624489d2aa7c1042ULL},
    {"CH", 1608, 0x99033950c6e55762ULL},
    {"CZ", 1372, 0xba8b525ee6ee1b44ULL},
    {"CZ", 1444, 0xcbc3604129a2447fULL},
    {"CZ", 1446, 0x841123f1f240f9c2ULL},
    {"DE", 1944, 0xdd582ed2ce9c387eULL},
    {"DE", 2016, 0x8424a6c1d84f0fc3ULL},
    {"DE", 2016, 0xee1d951ef5163a03ULL},
    {"DK", 1403, 0x1800e8ac624437a2ULL},
    {"DK", 1475, 0x1f1a790b50c1fffbULL},
    {"DK", 1475, 0xaf3f18a43a25bf5bULL},
    {"DK", 1516, 0xe0e06272ab5fad4cULL},
    {"ES", 1188, 0xa6a772199dc193e3ULL},
    {"ES", 1260, 0x73629e9f3a961f0aULL},
    {"FI", 1524, 0xff71ebe2933e86ddULL},
    {"FI", 1596, 0x5f4f68c177136fa4ULL},
    {"FI", 1596, 0x7c84dc4b5d9b06e4ULL},
    {"FR", 1225, 0x0157712a08e2c7eeULL},
    {"FR", 1297, 0x8b6bc82257c3ae47ULL},
    {"GB", 1581, 0x5a740ad7e958f087ULL},
    {"GB", 1653, 0x1cc949c2df75f32aULL},
    {"IE", 1315, 0xd9ee8ac14a3f5b3fULL},
    {"IE", 1387, 0xbd062cc27a04fc7cULL},
    {"IE", 1393, 0x18a8fc52fd0db9feULL},
    {"IT", 1322, 0xf7f57d569cf690f6ULL},
    {"IT", 1394, 0x0d133c3209f26e1bULL},
    {"IT", 1394, 0xf059808848eda51fULL},
    {"NL", 1308, 0xa6bfa15584dd7e27ULL},
    {"NL", 1380, 0x61e61f55ac1bf06eULL},
    {"NO", 1556, 0xcb93335ae09dea21ULL},
    {"NO", 1628, 0xc86f8bb83bd6f2c0ULL},
    {"NO", 1628, 0xd461b3538caa12c0ULL},
    {"NZ", 2583, 0x36dd92734789caf8ULL},
    {"NZ", 2655, 0xa2600a3e74d5f823ULL},
    {"PL", 1410, 0x9094106c1ce4d92cULL},
    {"PL", 1482, 0x75a4cd81762b116fULL},
    {"PL", 1482, 0xf98cc669b968f8dcULL},
    {"SE", 1733, 0x25f5e11bc8dd9541ULL},
    {"SE", 1805, 0x15b3dde67081639eULL},
    {"SE", 1805, 0xc76abcd691f6f8beULL},
    {"SE", 1847, 0xb077394c5f02f3ebULL},
    {"US", 2154, 0x8c8dfda67d98a6f9ULL},
    {"US", 2301, 0x631e8377217392b6ULL},
    {"US", 2373, 0xe2219b4467a68211ULL},
    {"US", 2381, 0x7e8d13a4364ec818ULL},
};
// clang-format on

}  // namespace

std::span<const FormerCalendar> former_calendars() { return former; }

}  // namespace daygem
