#include "check/views/page_writer.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "check/findings/findings.h"
#include "check/findings/screen_words.h"
#include "check/model/installed_screen.h"
#include "check/views/art_words.h"
#include "check/views/page_view.h"
#include "check/views/sibling_page.h"
#include "platform/shared_file_system.h"
#include "preview/ansi_art.h"
#include "preview/page_files.h"
#include "preview/screen_picture.h"

namespace daygem {

namespace {

/// A picture as one task draws it: the png, or the note that stands in for it.
struct Drawn {
  Picture picture;
  std::string sauce;
  std::string credit_unseen;
  std::size_t screen_rows = 0;  // where the picture is cut
};

/// A screen drawn as installed; one outside the board's directories is never read.
Drawn draw_one(FileSystem& files, const Board& board, const PagePicture& picture) {
  Drawn drawn;
  if (picture.of && board.outside(*picture.of)) {
    drawn.picture.error = outside_words(*picture.of);
    return drawn;
  }
  try {
    InstalledArt installed = draw_installed(files, picture.path);
    if (!installed.read.whole()) {
      drawn.picture.error = "it " + unread_words(installed.read);
      return drawn;
    }
    drawn.picture = picture_of(installed.art);
    drawn.sauce = sauce_words(installed.art);
    drawn.credit_unseen = credit_unseen_words(installed.art);
    if (installed.art.cut) drawn.screen_rows = installed.art.screen_rows;
  } catch (const std::bad_alloc&) {
    drawn.picture = {};
    drawn.picture.error = "there was no memory to draw it";
  }
  return drawn;
}

/// Each picture drawn by a task of its own on `threads` threads, kept in
/// the page's order, so that the page is the same however many draw it.
std::vector<Drawn> draw_all(FileSystem& files, const Board& board, const PagePictures& pictures, unsigned threads) {
  std::vector<Drawn> drawn(pictures.pictures.size());
  SharedFileSystem shared(files);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < drawn.size(); i = next++) drawn[i] = draw_one(shared, board, pictures.pictures[i]);
  };
  std::vector<std::thread> helpers;
  std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), drawn.size());
  for (std::size_t i = 1; i < wanted; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no thread to be had: the ones there are draw it all
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  return drawn;
}

/// The pictures' files, and each picture's place on the page; a screen that
/// can't be pictured gets a note instead.
std::vector<NamedFile> draw_pictures(FileSystem& files, const Board& board, PagePictures& pictures, std::size_t& notes,
                                     unsigned threads) {
  std::vector<Drawn> drawn = draw_all(files, board, pictures, threads);
  std::vector<NamedFile> drawn_files;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    PagePicture& picture = pictures.pictures[i];
    Drawn& one = drawn[i];
    picture.sauce = std::move(one.sauce);
    picture.credit_unseen = std::move(one.credit_unseen);
    picture.screen_rows = one.screen_rows;
    if (!one.picture.error.empty()) {
      picture.note = one.picture.error;
      picture.file.clear();
      ++notes;
      continue;
    }
    picture.width = one.picture.width;
    picture.height = one.picture.height;
    drawn_files.push_back({picture.file, std::move(one.picture.png)});
  }
  return drawn_files;
}

}  // namespace

unsigned picture_threads(CommandRunner& commands) {
  constexpr unsigned most = 1024;
  if (std::optional<std::string> asked = commands.environment("DAYGEM_CHECK_THREADS")) {
    unsigned threads = 0;
    auto [end, fault] = std::from_chars(asked->data(), asked->data() + asked->size(), threads);
    if (fault == std::errc() && end == asked->data() + asked->size() && threads >= 1) return std::min(threads, most);
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

bool write_plan_page(Console& console, FileSystem& files, const Board& board, const Plan& plan, const std::string& dir,
                     unsigned threads, const SiblingSets* sets) {
  PagePictures pictures(plan);
  std::size_t notes = 0;
  std::vector<NamedFile> written = draw_pictures(files, board, pictures, notes, threads);
  // Made once the run knows the names its pictures take.
  auto page = [&](const std::string& prefix) {
    for (PagePicture& picture : pictures.pictures)
      if (!picture.file.empty()) picture.file.insert(0, prefix);
    std::string html = page_html(board, plan, pictures);
    if (sets) html.insert(html.rfind("</body>"), sets_html(files, board, plan, *sets));
    return html;
  };
  std::string error = write_page_whole(files, dir, written, page);
  if (!error.empty()) {
    print_wrapped(console, "daygem-check: " + shown(error) + "; nothing was written.", 0, colour::problem);
    return false;
  }
  print_wrapped(console, "The plan for " + std::to_string(static_cast<int>(plan.days.front().date.year())) + " is in " +
                             shown(dir + "/index.html") + ", with " + std::to_string(written.size()) +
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
