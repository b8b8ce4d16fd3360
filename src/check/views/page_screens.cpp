// The page's pictures: each screen the year installs, pictured once, and
// the links of the days to them.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "check/views/code_notes.h"
#include "check/views/page_parts.h"
#include "check/views/page_view.h"
#include "preview/ansi_art.h"
#include "preview/html_text.h"
#include "screens/screen_paths.h"

namespace daygem {

namespace page_parts {

std::vector<std::string> screen_ids(const PagePictures& pictures) {
  std::vector<std::string> ids;
  std::set<std::string> taken;
  for (const PagePicture& picture : pictures.pictures) {
    std::string stem;
    for (unsigned char ch : picture.screen.substr(0, picture.screen.rfind('.')))
      stem += (std::isalnum(ch) && ch < 0x80) || ch == '-' || ch == '_' ? static_cast<char>(ch) : '_';
    std::string id = "screen-" + stem;
    for (int n = 2; !taken.insert(id).second; ++n) id = "screen-" + stem + "-" + std::to_string(n);
    ids.push_back(id);
  }
  return ids;
}

std::string picture_cell(const Screens& screens, const Share& share) {
  std::optional<std::size_t> index = screens.pictures.of(share);
  if (!index) return "<td class=\"none\">nothing is installed: the run ends with a fatal report</td>";
  const PagePicture& picture = screens.pictures.pictures[*index];
  std::string link = "<a href=\"#" + screens.ids[*index] + "\">" + html_text(picture.screen) + "</a>";
  if (picture.file.empty()) return "<td class=\"none\">" + link + ": no picture</td>";
  return "<td>" + link + "</td>";
}

namespace {

/// A screen as installed, with its credit; the days link here.
void screen_section(std::string& html, const PagePicture& picture, const std::string& id) {
  html += "<div class=\"screen\" id=\"" + id + "\">\n<h3>" + html_text(picture.screen) + " <small>" +
          html_text(picture.path) + "</small></h3>\n";
  if (picture.file.empty()) {
    html += "<p class=\"none\">" + html_text(picture.screen) + ": no picture (" + html_text(picture.note) + ")</p>\n";
  } else {
    std::string file = html_text(picture.file);
    html += "<p><a href=\"" + file + "\"><img src=\"" + file + "\" alt=\"" + html_text(picture.screen) +
            " as installed\" width=\"" + std::to_string(picture.width) + "\" height=\"" +
            std::to_string(picture.height) + "\"></a></p>\n";
  }
  if (!picture.sauce.empty()) html += "<p><small>" + html_text(picture.sauce) + "</small></p>\n";
  if (picture.screen_rows > 0)
    html += "<p><small>" +
            html_text(picture.screen + " has " + std::to_string(picture.screen_rows) +
                      " rows: the picture shows the first " + std::to_string(art_max_rows)) +
            "</small></p>\n";
  if (!picture.credit_unseen.empty())
    html += "<p><small class=\"unseen\">" + html_text(picture.screen + " " + picture.credit_unseen) + "</small></p>\n";
  if (std::string codes = codes_note(picture.codes); !codes.empty())
    html += "<p><small>drawn as " + html_text(codes) + "</small></p>\n";
  if (std::string undrawn = undrawn_note(picture.undrawn); !undrawn.empty())
    html += "<p><small class=\"unseen\">" + html_text(undrawn) + "</small></p>\n";
  html += "</div>\n";
}

}  // namespace

void screens_section(std::string& html, const Screens& screens) {
  html +=
      "<h2 id=\"screens\">Screens</h2>\n<p>Each screen the year installs, as the run installs it; the days above "
      "link here.</p>\n";
  html += "<div class=\"screens\">\n";
  for (std::size_t i = 0; i < screens.pictures.pictures.size(); ++i)
    screen_section(html, screens.pictures.pictures[i], screens.ids[i]);
  html += "</div>\n<p><a href=\"#top\">Back to the top</a></p>\n";
}

}  // namespace page_parts

PagePictures::PagePictures(const Plan& plan) : fallback_(plan.fallback) {
  for (const PlannedDay& day : plan.days)
    if (day.screens->holiday)
      for (const Share& share : day.screens->shares) add(share, day.date);
  auto ordinary = std::find_if(plan.days.begin(), plan.days.end(),
                               [&](const PlannedDay& day) { return plan.ordinary && day.screens == plan.ordinary; });
  if (ordinary != plan.days.end())
    for (const Share& share : plan.ordinary->shares)
      if (share.drawn()) add(share, ordinary->date);
}

const ScreenCheck* PagePictures::installed(const Share& share) const {
  switch (share.outcome) {
    case Outcome::installed: return share.wanted;
    case Outcome::stand_in: return fallback_;
    case Outcome::fatal: break;
  }
  return nullptr;
}

std::optional<std::size_t> PagePictures::of(const Share& share) const {
  const ScreenCheck* file = installed(share);
  if (!file) return std::nullopt;
  return by_path_.at(file->path);
}

void PagePictures::add(const Share& share, std::chrono::year_month_day day) {
  const ScreenCheck* file = installed(share);
  if (!file || by_path_.contains(file->path)) return;
  std::string name = share.outcome == Outcome::stand_in ? default_screen_name : file->name;
  std::string stem;
  for (unsigned char ch : name)
    stem += (std::isalnum(ch) && ch < 0x80) || ch == '.' || ch == '-' || ch == '_' ? static_cast<char>(ch) : '_';
  char number[8];
  std::snprintf(number, sizeof number, "%02zu", pictures.size() + 1);
  by_path_[file->path] = pictures.size();
  pictures.push_back({name, file->path, std::string(number) + "-" + stem.substr(0, 40) + ".png", "", 0, 0, file});
  pictures.back().day = day;
}

}  // namespace daygem
