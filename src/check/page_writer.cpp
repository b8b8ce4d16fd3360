#include "check/page_writer.h"

#include <vector>

#include "check/art_words.h"
#include "check/findings.h"
#include "check/installed_screen.h"
#include "check/page_view.h"
#include "check/screen_words.h"
#include "check/sibling_page.h"
#include "preview/ansi_art.h"
#include "preview/page_files.h"
#include "preview/screen_picture.h"

namespace daygem {

namespace {

/// Each picture drawn as installed; a screen that can't be pictured gets a
/// note instead, and one outside the board's directories is never read.
std::vector<NamedFile> draw_pictures(FileSystem& files, const Board& board, PagePictures& pictures,
                                     std::size_t& notes) {
  std::vector<NamedFile> drawn_files;
  for (PagePicture& picture : pictures.pictures) {
    Picture drawn;
    if (picture.of && board.outside(*picture.of)) {
      drawn.error = outside_words(*picture.of);
    } else if (InstalledBytes installed = installed_bytes(files, picture.path); installed.error != 0)
      drawn.error = "it can't be read: ERROR # " + std::to_string(installed.error);
    else {
      ScreenArt art = draw_ansi(installed.bytes);
      drawn = picture_of(art);
      picture.sauce = sauce_words(art);
      picture.credit_unseen = credit_unseen_words(art);
    }
    if (!drawn.error.empty()) {
      picture.note = drawn.error;
      picture.file.clear();
      ++notes;
      continue;
    }
    picture.width = drawn.width;
    picture.height = drawn.height;
    drawn_files.push_back({picture.file, std::move(drawn.png)});
  }
  return drawn_files;
}

}  // namespace

bool write_plan_page(Console& console, FileSystem& files, const Board& board, const Plan& plan, const std::string& dir,
                     const SiblingSets* sets) {
  PagePictures pictures(plan);
  std::size_t notes = 0;
  std::vector<NamedFile> written = draw_pictures(files, board, pictures, notes);
  // Last, so that a page is never there before its pictures.
  std::string html = page_html(board, plan, pictures);
  if (sets) html.insert(html.rfind("</body>"), sets_html(files, board, plan, *sets));
  written.push_back({"index.html", std::move(html)});
  std::string error = write_files_whole(files, dir, written);
  if (!error.empty()) {
    print_wrapped(console, "daygem-check: " + shown(error) + "; nothing was written.", 0, colour::problem);
    return false;
  }
  print_wrapped(console, "The plan for " + std::to_string(static_cast<int>(plan.days.front().date.year())) + " is in " +
                             shown(dir + "/index.html") + ", with " + std::to_string(written.size() - 1) +
                             " pictures beside it.");
  if (notes > 0)
    print_wrapped(console, std::to_string(notes) + " screens could not be pictured; the page says why.", 0,
                  colour::warning);
  if (!page_ready(plan)) {
    print_wrapped(console, "On some days the run ends with a fatal report: the page shows which.", 0, colour::problem);
    return false;
  }
  return true;
}

}  // namespace daygem
