/*
 * Draws the plan's pictures and hands them with the HTML to one write. The order matters:
 * plan_page names the pictures, the loop fills in their sizes or notes, and only then can
 * page_html print them. A picture that can't be made costs a warning, while a failed write or a
 * page that isn't ready gives the problem status.
 */
#include "check/plan_page_writer.h"

#include <vector>

#include "preview/ansi_art.h"
#include "check/check_run.h"
#include "check/installed_screen.h"
#include "check/findings.h"
#include "check/plan_page.h"
#include "preview/screen_picture.h"
#include "platform/page_files.h"

namespace daygem {

bool pages_in_this_build() { return true; }

int write_plan_page(Console& console, FileSystem& files, const ConfigReading& reading, int year,
                    const std::string& dir) {
  PlanPage page = plan_page(files, reading, year);
  std::vector<NamedFile> written;
  std::size_t notes = 0;
  for (PagePicture& picture : page.pictures) {
    InstalledBytes installed = installed_bytes(files, picture.path);
    Picture drawn;
    if (installed.error != 0)
      drawn.error = "it can't be read: ERROR # " + std::to_string(installed.error);
    else
      drawn = picture_of(draw_ansi(installed.bytes));
    // Reached both when the file can't be read and when drawing fails. Emptying the file name
    // makes the page print the note instead of a broken image.
    if (!drawn.error.empty()) {
      picture.note = drawn.error;
      picture.file.clear();
      ++notes;
      continue;
    }
    picture.width = drawn.width;
    picture.height = drawn.height;
    // The file name is copied, not moved, because page_html still needs it.
    written.push_back({picture.file, std::move(drawn.png)});
  }
  // Last, so that a page is never there before its pictures.
  written.push_back({"index.html", page_html(page)});
  std::string error = write_files_whole(dir, written);
  if (!error.empty()) {
    print_wrapped(console, "daygem-check: " + shown(error) + "; nothing was written.", 0, colour::problem);
    return check_status::problem;
  }
  print_wrapped(console, "The plan for " + std::to_string(year) + " is in " + shown(dir + "/index.html") +
                             ", with " + std::to_string(written.size() - 1) + " pictures beside it.");
  if (notes > 0)
    print_wrapped(console, std::to_string(notes) + " screens could not be pictured; the page says why.", 0,
                  colour::warning);
  // The page has been written by now; the status still reports the failing days.
  if (!page.ready) {
    print_wrapped(console, "On some days the run ends with a fatal report: the page shows which.", 0,
                  colour::problem);
    return check_status::problem;
  }
  return check_status::ready;
}

}  // namespace daygem
