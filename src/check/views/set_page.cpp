/*
 * Turns the sets of a plan into HTML: a table of what the display file's forms take on the planned
 * days, then the forms it links to. sets_html gathers the distinct source forms while it writes
 * the rows and numbers them as it meets them, so the table has to be built before the sections
 * below it. form_html then reads one form at a time and picks between its text and a sentence
 * saying why there is none.
 */
#include "check/views/set_page.h"

#include <algorithm>
#include <map>
#include <vector>

#include "check/findings/findings.h"
#include "check/views/day_words.h"
#include "check/views/set_views.h"
#include "preview/html_text.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

/// Plain text as a terminal shows it: line by line, Ctrl-Z ends it (a
/// SAUCE record may follow).
std::string text_of(std::string_view bytes) {
  // Without a Ctrl-Z, find gives npos and substr keeps the whole text.
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::string text;
  while (!bytes.empty()) {
    // The min turns npos into the length, so a last line without a line feed is still taken. For
    // "a\r\nb" the first pass cuts "a\r" and drops three bytes, the second takes "b" and adds no
    // line break.
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    text += html_text(line) + (end < bytes.size() ? "\n" : "");
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  return text;
}

/// A form as the page shows it: its text, or why it is named only.
std::string form_html(const Board& board, const ScreenCheck& form) {
  // Told by the name alone, before any bytes are read.
  if (same_ignoring_case(extension_of(form.name), "RIP"))
    return "<p>" + html_text(form.name) + ": RIPscrip, which the page does not draw.</p>\n";
  const WholeFile file = board.form_bytes(form, max_form_text);
  const std::string& bytes = file.bytes;
  const bool more = file.more;
  if (file.fault != FileFault::none) return "<p class=\"none\">" + html_text(form.name) + ": it can't be read.</p>\n";
  if (bytes.find('\x1b') != std::string::npos)
    return "<p>" + html_text(form.name) + ": ANSI art, which the page shows only for the display file.</p>\n";
  return "<pre class=\"form\">" + text_of(bytes) + "</pre>\n" +
         (more ? "<p><small>The first " + std::to_string(max_form_text) + " bytes.</small></p>\n" : "");
}

}  // namespace

std::string sets_html(const Board& board, const Plan& plan) {
  if (board.sets.empty()) return "";
  std::map<std::string, std::size_t> ids;  // of each form by its path, in the page's order
  std::vector<const ScreenCheck*> forms;   // each shown once
  std::string rows;
  auto add_rows = [&](const std::string& when, const DayScreens& kind) {
    for (const Share& share : kind.shares) {
      for (const SetMember& member : share.set) {
        std::string takes = html_text(member_words(member));
        if (member.source) {
          // The number offered is the place the form is about to take in forms, so the push must
          // follow at once. A path met before keeps its first number, and its link leads to the
          // same section.
          auto [at, fresh] = ids.try_emplace(member.source->path, forms.size());
          if (fresh) forms.push_back(member.source);
          takes = "<a href=\"#form-" + std::to_string(at->second) + "\">" + takes + "</a>";
        }
        rows += "<tr><td class=\"date\">" + html_text(when) + "</td><td>" + html_text(member.target) + "</td><td" +
                (member.whole() ? "" : " class=\"missing\"") + ">" + takes + "</td></tr>\n";
      }
    }
  };
  for (const PlannedDay& day : plan.days)
    if (day.screens->holiday) add_rows(dated(day.date), *day.screens);
  if (plan.ordinary && plan.ordinary_days() > 0)
    add_rows(std::to_string(plan.ordinary_days()) + " other days", *plan.ordinary);
  std::string html =
      "<h2 id=\"forms\">Other forms</h2>\n<p>With --also, the display file's forms for other terminals.</p>\n"
      "<div class=\"wide\"><table class=\"list\">\n<tr><th>date</th><th>form</th><th>takes</th></tr>\n" +
      rows + "</table></div>\n";
  for (std::size_t index = 0; index < forms.size(); ++index) {
    html += "<h3 id=\"form-" + std::to_string(index) + "\">" + html_text(forms[index]->path) + "</h3>\n";
    html += form_html(board, *forms[index]);
  }
  return html;
}

}  // namespace daygem
