#include "screens/install_screen.h"

namespace daygem {

void install_screen(Installation&) {}
void recover_screen(Installation&) {}

}  // namespace daygem
