#include "check/views/page_writer.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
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
#include "preview/ansi_art.h"
#include "preview/board_codes.h"
#include "preview/page_files.h"
#include "preview/screen_picture.h"

namespace daygem {

namespace {

/// A picture as one task draws it: the png, or the note that stands in for it.
struct Drawn {
  Picture picture;
  std::vector<UndrawnCode> undrawn;
  std::string sauce;
  std::string credit_unseen;
  std::size_t screen_rows = 0;  // where the picture is cut
};

/// A screen read ahead of its drawing is held whole up to this size; a
/// larger one is streamed and drawn where it is read, in little memory.
constexpr std::size_t largest_held = std::size_t{1} << 20;
/// The bytes read ahead, waiting or being drawn, come to no more than this.
constexpr std::size_t most_read_ahead = std::size_t{8} << 20;

Drawn no_memory() {
  Drawn drawn;
  drawn.picture.error = "there was no memory to draw it";
  return drawn;
}

Drawn drawn_from(const ScreenArt& art, std::vector<UndrawnCode> undrawn) {
  Drawn drawn;
  drawn.undrawn = std::move(undrawn);
  drawn.picture = picture_of(art);
  drawn.sauce = sauce_words(art);
  drawn.credit_unseen = credit_unseen_words(art);
  if (art.cut) drawn.screen_rows = art.screen_rows;
  return drawn;
}

/// How a picture's screen is drawn: its codes, and what they print.
struct Coding {
  CodeFamily family = CodeFamily::ansi;
  BoardValues values;
};

/// A screen's bytes drawn, where no file is at hand.
Drawn draw_bytes(std::string_view bytes, const Coding& coding) {
  try {
    CodedScreen drawn = draw_coded(bytes, coding.family, coding.values);
    return drawn_from(drawn.art, std::move(drawn.undrawn));
  } catch (const std::bad_alloc&) {
    return no_memory();
  }
}

/// A screen too large to hold, drawn as it is read.
Drawn draw_streamed(FileSystem& files, const std::string& path, const Coding& coding) {
  try {
    InstalledArt installed = draw_installed(files, path, coding.family, coding.values);
    if (!installed.read.whole()) {
      Drawn drawn;
      drawn.picture.error = "it " + unread_words(installed.read);
      return drawn;
    }
    return drawn_from(installed.art, std::move(installed.undrawn));
  } catch (const std::bad_alloc&) {
    return no_memory();
  }
}

/// Screens read and waiting for a thread to draw them, in the order read.
class ReadAhead {
 public:
  struct Screen {
    std::size_t index = 0;  // in the page's order
    std::string bytes;
    Coding coding;
  };

  /// At most `most_waiting` screens wait at once.
  explicit ReadAhead(std::size_t most_waiting) : most_waiting_(std::max<std::size_t>(most_waiting, 1)) {}

  /// Hands `screen` on once the screens read ahead leave room for it.
  void hand_on(Screen screen) {
    std::unique_lock<std::mutex> hold(mutex_);
    std::size_t size = screen.bytes.size();
    changed_.wait(hold,
                  [&] { return waiting_.size() < most_waiting_ && (held_ == 0 || held_ + size <= most_read_ahead); });
    waiting_.push_back(std::move(screen));
    held_ += size;
    changed_.notify_all();
  }

  /// No more screens come.
  void close() {
    std::lock_guard<std::mutex> hold(mutex_);
    closed_ = true;
    changed_.notify_all();
  }

  /// A drawing thread's work: each screen handed on, until the last.
  void draw_all(std::vector<Drawn>& drawn) {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
      changed_.wait(hold, [&] { return closed_ || !waiting_.empty(); });
      if (waiting_.empty()) return;
      draw_next(hold, drawn);
    }
  }

 private:
  void draw_next(std::unique_lock<std::mutex>& hold, std::vector<Drawn>& drawn) {
    Screen screen = std::move(waiting_.front());
    waiting_.pop_front();
    hold.unlock();
    // Each task writes only its own picture's place.
    drawn[screen.index] = draw_bytes(screen.bytes, screen.coding);
    std::size_t size = screen.bytes.size();
    std::string().swap(screen.bytes);
    hold.lock();
    held_ -= size;
    changed_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Screen> waiting_;
  const std::size_t most_waiting_;
  std::size_t held_ = 0;  // bytes waiting or being drawn
  bool closed_ = false;
};

/// Each picture's screen read here, in the page's order, and drawn on
/// `threads` threads that never touch the disk; kept in the page's order,
/// so that the page is the same however many draw it.
std::vector<Drawn> draw_all(FileSystem& files, const Board& board, PagePictures& pictures, unsigned threads) {
  std::vector<Drawn> drawn(pictures.pictures.size());
  // On one thread this one draws too; on more, it only reads, and keeps
  // each drawing thread a screen or two ahead, so that little waits in memory.
  std::size_t wanted = std::min<std::size_t>(std::max(threads, 1u), drawn.size());
  ReadAhead ahead(2 * wanted);
  std::vector<std::thread> helpers;
  for (std::size_t i = 0; wanted > 1 && i < wanted; ++i) {
    try {
      helpers.emplace_back([&] { ahead.draw_all(drawn); });
    } catch (const std::system_error&) {
      break;  // no thread to be had: the ones there draw it all
    }
  }
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    PagePicture& picture = pictures.pictures[i];
    // One outside the board's directories is never read.
    if (picture.of && board.outside(*picture.of)) {
      drawn[i].picture.error = outside_words(*picture.of);
      continue;
    }
    try {
      // Told here, not on a drawing thread: it may read the screen's start.
      if (picture.of) picture.codes = board.codes_of(*picture.of);
      Coding coding{picture.codes.family, board.values_on(picture.day)};
      InstalledBytes installed = read_installed(files, picture.path, largest_held);
      if (installed.too_large) {
        drawn[i] = draw_streamed(files, picture.path, coding);
      } else if (!installed.read.whole()) {
        drawn[i].picture.error = "it " + unread_words(installed.read);
      } else if (helpers.empty()) {
        drawn[i] = draw_bytes(installed.bytes, coding);
      } else {
        ahead.hand_on({i, std::move(installed.bytes), std::move(coding)});
      }
    } catch (const std::bad_alloc&) {
      drawn[i] = no_memory();
    }
  }
  ahead.close();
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
    picture.undrawn = std::move(one.undrawn);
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
                     unsigned threads, const PageDays& days) {
  PagePictures pictures(plan);
  std::size_t notes = 0;
  std::vector<NamedFile> written = draw_pictures(files, board, pictures, notes, threads);
  // Made once the run knows the names its pictures take.
  auto page = [&](const std::string& prefix) {
    for (PagePicture& picture : pictures.pictures)
      if (!picture.file.empty()) picture.file.insert(0, prefix);
    return page_html(board, plan, pictures, days);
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
