#include "check/model/plan.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "calendar/date_pieces.h"
#include "calendar/date_rule.h"
#include "check/model/day_choice.h"

namespace daygem {

using namespace std::chrono;

namespace {

Share whole_day(const ScreenCheck& screen, const ScreenCheck& fallback) {
  return {1, &screen, times_of_day, outcome_of(screen, fallback)};
}

/// Every screen drawn from, those the draw never takes too, then the draws that find no name.
std::vector<Share> drawn_shares(const std::vector<const ScreenCheck*>& screens, const std::vector<DrawShare>& draws,
                                const ScreenCheck& fallback) {
  std::vector<std::int32_t> times(screens.size() + 1, 0);
  for (const DrawShare& draw : draws) times[draw.entry] = draw.times;
  std::vector<Share> shares;
  shares.reserve(screens.size() + 1);
  for (std::size_t i = 0; i < screens.size(); ++i)
    shares.push_back({i + 1, screens[i], times[i + 1], outcome_of(*screens[i], fallback)});
  if (times[0] > 0) shares.push_back({0, nullptr, times[0], fallback.installs() ? Outcome::stand_in : Outcome::fatal});
  return shares;
}

/// What the display file's forms take for each share that goes up.
void add_sets(const Board& board, DayScreens& kind) {
  if (board.sets.empty()) return;
  for (Share& share : kind.shares)
    if (!kind.drawn || share.drawn()) share.set = set_of(board, installed_for(share, *board.fallback));
}

DayScreens ordinary_kind(const Board& board, const DayPlan& choice) {
  DayScreens kind;
  kind.drawn = choice.drawn;
  if (choice.drawn)
    kind.shares = drawn_shares(board.entries, ordinary_day_draws(board.config()), *board.fallback);
  else
    kind.shares.push_back(whole_day(board.screen(choice.screen_name), *board.fallback));
  add_sets(board, kind);
  return kind;
}

/// `holiday` on `date`, with the screens of that day.
PlanHoliday plan_holiday(DayPlaces& places, const Holiday& holiday, year_month_day date) {
  return {&holiday, origin_of(holiday),
          holiday_screen_names(holiday.code, holiday.screens, places.of(holiday, sys_days{date}),
                               places.left(holiday, sys_days{date}))};
}

/// The days of a plan, each kind of day worked out once.
class Planner {
 public:
  Planner(const Board& board, Plan& plan) : board_(board), plan_(plan), places_(board.calendar) {
    plan_.fallback = board.fallback;
  }

  /// `on`: the holidays of the day, as holidays_on gives them.
  PlannedDay day(year_month_day date, const std::vector<const Holiday*>& on) {
    DayPlan choice = plan_day(board_.calendar, on, date, board_.config(),
                              [this](const std::string& name) { return board_.screen(name).nothing_there; });
    PlannedDay planned{date, choice.holiday ? &holiday_kind(choice, date) : &ordinary(choice), {}};
    for (const Holiday* other : on) {
      if (other == choice.holiday) continue;
      if (planned.hidden.size() == max_hidden) {
        ++planned.hidden_more;
        continue;
      }
      planned.hidden.push_back(plan_holiday(places_, *other, date));
      planned.hidden.back().passed_over = std::find(choice.passed_over.begin(), choice.passed_over.end(), other) !=
                                          choice.passed_over.end();
    }
    return planned;
  }

 private:
  const DayScreens& ordinary(const DayPlan& choice) {
    if (!plan_.ordinary) plan_.ordinary = &plan_.kinds.emplace_back(ordinary_kind(board_, choice));
    return *plan_.ordinary;
  }

  const DayScreens& holiday_kind(const DayPlan& choice, year_month_day date) {
    // A holiday whose screens name the day's place has a kind for each day.
    const int place = names_places(choice.holiday->screens) ? choice.place : 0;
    const int left = names_left(choice.holiday->screens) ? choice.left : 0;
    const DayScreens*& known = holidays_[{choice.holiday, place, left}];
    if (known) return *known;
    DayScreens& kind = plan_.kinds.emplace_back();
    kind.holiday = plan_holiday(places_, *choice.holiday, date);
    kind.drawn = choice.drawn;
    if (!choice.drawn) {
      kind.shares.push_back(whole_day(board_.screen(choice.screen_name), *board_.fallback));
    } else {
      std::vector<const ScreenCheck*> screens;
      for (const std::string& name : choice.holiday_screens) screens.push_back(&board_.screen(name));
      auto [draws, fresh] = holiday_draws_.try_emplace(screens.size());
      if (fresh) draws->second = holiday_draws(screens.size());
      kind.shares = drawn_shares(screens, draws->second, *board_.fallback);
    }
    add_sets(board_, kind);
    known = &kind;
    return kind;
  }

  const Board& board_;
  Plan& plan_;
  DayPlaces places_;
  std::map<std::tuple<const Holiday*, int, int>, const DayScreens*> holidays_;  // by place and days left
  std::map<std::size_t, std::vector<DrawShare>> holiday_draws_;                 // by the count of screens drawn from
};

std::vector<TableMiss> table_misses(year y, Clock* zone) {
  std::vector<TableMiss> misses;
  for (const TableHoliday& entry : holiday_table()) {
    if (entry.own_date.empty()) continue;
    std::size_t at = 0;
    std::string unused;
    std::optional<DateRule> rule = read_date_rule(entry.own_date, at, unused);
    std::optional<DaySpan> span = rule ? span_in(*rule, y, zone) : std::nullopt;
    if (!span) continue;
    year_month_day day{span->first};
    if (month_day_text(day) == entry.date_key) continue;
    misses.push_back({&entry, day});
  }
  return misses;
}

}  // namespace

Outcome outcome_of(const ScreenCheck& screen, const ScreenCheck& fallback) {
  if (screen.installs()) return Outcome::installed;
  return fallback.installs() ? Outcome::stand_in : Outcome::fatal;
}

const ScreenCheck* installed_for(const Share& share, const ScreenCheck& fallback) {
  if (!share.wanted) return fallback.installs() ? &fallback : nullptr;
  switch (outcome_of(*share.wanted, fallback)) {
    case Outcome::installed: return share.wanted;
    case Outcome::stand_in: return &fallback;
    case Outcome::fatal: break;
  }
  return nullptr;
}

std::size_t Plan::ordinary_days() const {
  std::size_t days_of = 0;
  for (const PlannedDay& day : days)
    if (day.screens == ordinary) ++days_of;
  return days_of;
}

Plan plan_year(const Board& board, year y) {
  Plan plan;
  Planner planner(board, plan);
  // Each holiday's dates worked out once for the year, not once a day.
  sys_days day{y / January / 1};
  for (const std::vector<const Holiday*>& on : holidays_of_year(board.calendar, y)) {
    plan.days.push_back(planner.day(year_month_day{day}, on));
    day += days{1};
  }
  for (const Holiday& off : board.calendar.turned_off)
    if (std::optional<DaySpan> span = span_in(off.date, y, board.calendar.zone))
      plan.removed.push_back({&off, year_month_day{span->first}});
  for (const Holiday& line : board.calendar.holidays) {
    if (!line.from_file() || line.date.holds_in(y)) continue;
    DateRule every_year = line.date;
    every_year.since = every_year.until = std::nullopt;
    every_year.yielded.clear();
    for (const DaySpan& span : spans_in(every_year, y, board.calendar.zone))
      plan.unheld.push_back({&line, year_month_day{span.first}});
  }
  if (!board.has_holiday_file()) plan.misses = table_misses(y, board.calendar.zone);
  return plan;
}

Plan plan_date(const Board& board, year_month_day date) {
  Plan plan;
  Planner planner(board, plan);
  plan.days.push_back(planner.day(date, holidays_on(board.calendar, sys_days{date})));
  return plan;
}

DayScreens ordinary_days(const Board& board) { return ordinary_kind(board, ordinary_plan(board.config())); }

}  // namespace daygem
