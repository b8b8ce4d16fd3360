#include "console/greeting.h"

namespace daygem {

void show_greeting(Console&, const ScreenConfig&) {}
void show_list(Console&, const RunState&) {}

}  // namespace daygem
