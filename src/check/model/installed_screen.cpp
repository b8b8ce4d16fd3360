#include "check/model/installed_screen.h"

#include <optional>

#include "core/errors.h"
#include "credits/credit_line.h"
#include "textfile/text_file.h"

namespace daygem {

InstalledRead stream_installed(FileSystem& files, const std::string& path,
                               const std::function<void(std::string_view)>& take) {
  InstalledRead read;
  auto hand_on = [&](std::string_view bytes) {
    read.handed += bytes.size();
    take(bytes);
  };
  TextFile file(files);
  try {
    file.open_read(path);
    hand_on(stamp_line_one(file));
    file.read_rest_into(hand_on);
    std::uint64_t from_file = file.position();
    // A file cut short or grown as it was read would pass for a whole screen.
    FileFacts after = files.file_facts(path);
    if (after.kind != EntryKind::regular)
      read.change = InstalledRead::Change::removed;
    else if (after.size != from_file)
      read.change = InstalledRead::Change::changed;
  } catch (const RunError& raised) {
    read.error = raised.number();
  }
  file.close();
  return read;
}

std::string unread_words(const InstalledRead& read) {
  if (read.error != 0) return "can't be read: ERROR # " + std::to_string(read.error);
  switch (read.change) {
    case InstalledRead::Change::removed: return "was removed while it was read";
    case InstalledRead::Change::changed: return "changed while it was read";
    case InstalledRead::Change::none: break;
  }
  return "";
}

InstalledBytes read_installed(FileSystem& files, const std::string& path, std::size_t most) {
  InstalledBytes installed;
  // Line 1's stamp changes the size a little; a screen far past `most` is not read twice.
  FileFacts facts = files.file_facts(path);
  if (facts.kind == EntryKind::regular && facts.size > most) {
    installed.too_large = true;
    return installed;
  }
  installed.read = stream_installed(files, path, [&](std::string_view bytes) {
    if (installed.too_large) return;
    if (installed.bytes.size() + bytes.size() > most) {
      installed.too_large = true;  // grown since it was looked at
      std::string().swap(installed.bytes);
      return;
    }
    installed.bytes += bytes;
  });
  if (installed.too_large) installed.read = {};
  return installed;
}

InstalledArt draw_installed(FileSystem& files, const std::string& path, CodeFamily family, const BoardValues& values) {
  InstalledArt installed;
  for (bool ice : {false, true}) {
    CodedDrawing drawing(family, values, ice);
    installed.read = stream_installed(files, path, [&](std::string_view bytes) { drawing.feed(bytes); });
    if (!installed.read.whole()) return installed;
    if (std::optional<CodedScreen> drawn = drawing.finish()) {
      installed.art = std::move(drawn->art);
      installed.undrawn = std::move(drawn->undrawn);
      return installed;
    }
  }
  // The second read found no SAUCE record's iCE colours where the first found them.
  installed.read.change = InstalledRead::Change::changed;
  return installed;
}

}  // namespace daygem
