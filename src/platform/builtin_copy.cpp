#include "platform/builtin_copy.h"

namespace daygem {

void builtin_copy(FileSystem&, std::string_view, const std::function<void(std::string_view)>& print) {
  print("        0 file(s) copied.\r\n");
}

}  // namespace daygem
