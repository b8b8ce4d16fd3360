#include "screens/choose_screen.h"

namespace daygem {

void choose_screen(RunState&, Clock&) {}

}  // namespace daygem
