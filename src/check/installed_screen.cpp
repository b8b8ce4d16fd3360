/*
 * Reads a screen to its end and stamps it in memory, handing a RunError back as its number instead
 * of letting it through.
 */
#include "check/installed_screen.h"

#include "core/errors.h"
#include "credits/credit_line.h"
#include "textfile/text_file.h"

namespace daygem {

InstalledBytes installed_bytes(FileSystem& files, const std::string& path) {
  InstalledBytes installed;
  TextFile file(files);
  try {
    file.open_read(path);
    installed.bytes = stamped_screen(file.read_rest());
  } catch (const RunError& raised) {
    installed.error = raised.number();
    // A failure leaves no bytes.
    installed.bytes.clear();
  }
  file.close();
  return installed;
}

}  // namespace daygem
