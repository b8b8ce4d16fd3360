#include "calendar/date_pieces.h"

namespace daygem {

void split_date(std::string_view, RunState&) {}
void name_month(RunState&) {}
void take_day(RunState&) {}

}  // namespace daygem
