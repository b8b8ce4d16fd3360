#include "check/model/board_packages.h"

#include <algorithm>
#include <cctype>

#include "check/model/board_probes.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

namespace {

// Where each row's facts come from:
// - Synchronet: src/sbbs3/prntfile.cpp, sbbs_t::menu() and menu_exists()
//   (SynchronetBBS/sbbs): .rip for RIP, .mon for ANSI without colour, .ans,
//   .seq for PETSCII, then .msg before .asc (.asc before .msg for an ASCII
//   terminal); NAME.<cols>col.EXT and NAME.c<cols>.EXT before them for a
//   terminal that wide. exec/logon.js shows logon<level>, then logon,
//   logon1, logon2, ... each in turn after one another, and one
//   text/menu/random*.* at random.
// - Mystic: the 1.10 sources (FIDOSOFT/mysticbbs), TBBSIO.OutFile in
//   mystic/bbs_io.pas: .ans to a caller with ANSI, else .asc, in the
//   theme's text directory; where NAME.an1 is there, one of NAME.ans,
//   NAME.an1 ... is picked at random (the wiki's "Display Files" page:
//   the last letter of the extension 1 to 9 and on, up to 36).
//   TUser.GetUser in mystic/bbs_user.pas shows "prelogon" before the login prompt.
// - ENiGMA½: core/art.js and core/theme.js, docs/_docs/art/general.md
//   (NuSkooler/enigma-bbs): a name without an extension takes any of
//   .ans .utf8ans .asc .pcb .bbs .amiga .txt, and NAME1.EXT, NAME2.EXT
//   beside NAME.EXT, all picked among at random; the theme's directory
//   (art/themes/THEME/) is looked in before art/general/.
//   misc/menu_templates/login.in.hjson shows WELCOME after the login,
//   art/general/ ships WELCOME1.ANS and WELCOME2.ANS.
// - WWIV: common/printfile.cpp and bbs/lilo.cpp (wwivbbs/wwiv): welcome.ans
//   to a colour ANSI caller, welcome.b&w to a caller with ANSI alone, else
//   welcome.msg, the menu set's gfiles directory (menus/SET/gfiles/, as
//   wwivconfig/newinit.cpp makes it; gfiles/menus/ on a converted board)
//   before gfiles/;
//   welcome.0, welcome.1, ... there are picked among at random first;
//   welcome.<cols>.ans before welcome.ans for a terminal that wide.
// - PCBoard: the manual's "Display File Conventions": BASE, BASEG for
//   callers in graphics mode, BASER for RIPscrip, BASE<level> for one
//   security level, BASE.<lang> for a language; @X colour codes.
// - Wildcat!: its display files end in .BBS (WCDRAW.DAT, Wildcat! 4's list
//   of them); .CLR for the colour form and .RIP for RIPscrip as Wildcat! 3
//   and 4 boards name them.
const std::vector<BoardPackage> packages = {
    {.option = "synchronet",
     .title = "Synchronet",
     .layouts = {"text/menu/"},
     .display_file = "logon.ans",
     .forms = {"asc", "msg"},
     .shown_extensions = {"rip", "mon", "ans", "seq", "msg", "asc"},
     .numbering = Numbering::after_stem,
     .numbered_beside = true,
     .widths = WidthForms::synchronet,
     .colours = CodeFamily::synchronet,
     .colour_words = "Ctrl-A codes",
     .source = "src/sbbs3/prntfile.cpp and exec/logon.js of Synchronet's sources"},
    {.option = "mystic",
     .title = "Mystic",
     .layouts = {"themes/default/text/", "text/"},
     .display_file = "prelogon.ans",
     .forms = {"asc"},
     .shown_extensions = {"ans", "asc"},
     .numbering = Numbering::extension_digit,
     .colours = CodeFamily::pipe,
     .colour_words = "pipe codes",
     .source = "mystic/bbs_io.pas of Mystic 1.10's sources, the Mystic wiki's Display Files"},
    {.option = "enigma",
     .title = "ENiGMA\xc2\xbd",
     .layouts = {"art/general/"},
     .display_file = "WELCOME.ANS",
     .shown_extensions = {"ans", "utf8ans", "asc", "pcb", "bbs", "amiga", "txt"},
     .numbering = Numbering::after_stem,
     .shadows = {"art/themes/*/"},
     .colours = CodeFamily::pipe,
     .colour_words = "pipe codes",
     .source = "core/art.js and core/theme.js of ENiGMA\xc2\xbd's sources"},
    {.option = "wwiv",
     .title = "WWIV",
     .layouts = {"gfiles/"},
     .display_file = "welcome.ans",
     .forms = {"msg"},
     .shown_extensions = {"ans", "b&w", "msg"},
     .numbering = Numbering::dot_number,
     .widths = WidthForms::wwiv,
     .shadows = {"menus/*/gfiles/", "gfiles/menus/*/gfiles/"},
     .colours = CodeFamily::pipe,
     .colour_words = "pipe codes",
     .source = "common/printfile.cpp and bbs/lilo.cpp of WWIV's sources"},
    {.option = "wildcat",
     .title = "Wildcat!",
     .layouts = {"DISP/"},
     .display_file = "WELCOME1.BBS",
     .forms = {"CLR"},
     .shown_extensions = {"BBS", "CLR", "RIP"},
     .colours = CodeFamily::wildcat,
     .colour_words = "@ codes (@0E@)",
     .source = "Wildcat! 4's WCDRAW.DAT"},
    {.option = "pcboard",
     .title = "PCBoard",
     .layouts = {"GEN/"},
     .display_file = "WELCOME",
     .stem_letters = "GR",
     .stem_level = true,
     .colours = CodeFamily::pcboard,
     .colour_words = "@X codes",
     .source = "the PCBoard manual's Display File Conventions"},
};

std::string lower_case(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// A name split at its last dot: "welcome.132.ans" is "welcome.132" and "ans".
struct NameParts {
  std::string stem, extension;  // lower case
  bool dotted = false;
};

NameParts parts_of(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {lower_case(name), "", false};
  return {lower_case(name.substr(0, dot)), lower_case(name.substr(dot + 1)), true};
}

bool shown_extension(const BoardPackage& package, std::string_view extension) {
  return std::ranges::any_of(package.shown_extensions,
                             [&](std::string_view shown) { return same_ignoring_case(shown, extension); });
}

/// What the board does with `name` beside the display file `display`; empty when nothing.
std::string variant_words(const BoardPackage& package, const NameParts& display, const NameParts& name,
                          std::string_view display_file, bool shadow, bool& beside) {
  const std::string title(package.title);
  const std::string shown(display_file);
  beside = false;
  const bool own_stem = name.stem == display.stem;
  if (shadow) {
    // The directory looked in first: the screen itself, any form or number of it.
    bool numbered = package.numbering == Numbering::dot_number ? own_stem && all_digits(name.extension)
                    : package.numbering == Numbering::after_stem
                        ? name.stem.starts_with(display.stem) && all_digits(name.stem.substr(display.stem.size())) &&
                              shown_extension(package, name.extension)
                        : false;
    if ((own_stem && shown_extension(package, name.extension)) || numbered)
      return title + " looks in this directory before the display file's, so it shows it in place of " + shown;
    return "";
  }
  if (own_stem && name.dotted && name.extension != display.extension) {
    if (shown_extension(package, name.extension)) {
      if (package.numbering == Numbering::after_stem && !package.numbered_beside)
        return title + " picks at random among it, " + shown + " and their numbered twins";
      return "a form of the same screen: " + title + " shows it in place of " + shown +
             " to the callers whose terminal it suits";
    }
    if (package.stem_level) return title + " shows it in place of " + shown + " to the callers of that language";
    if (package.numbering == Numbering::extension_digit && name.extension.size() == 3 &&
        std::isalnum(static_cast<unsigned char>(name.extension[2]))) {
      for (std::string_view form : package.shown_extensions) {
        std::string own = lower_case(form);
        if (own.size() == 3 && name.extension.starts_with(own.substr(0, 2)))
          return title + " picks at random among it and the other " + display.stem + "." + own.substr(0, 2) +
                 "? files in place of " + display.stem + "." + own;
      }
    }
    return "";
  }
  if (package.numbering == Numbering::after_stem && name.stem.starts_with(display.stem) &&
      all_digits(name.stem.substr(display.stem.size())) && shown_extension(package, name.extension)) {
    if (package.numbered_beside) {
      beside = true;
      return title + " shows it after " + shown + " at each logon (the numbered ones in turn), beside today's screen";
    }
    return title + " picks at random among it and " + shown + " in its place";
  }
  if (package.widths != WidthForms::none && name.stem.starts_with(display.stem + ".") &&
      shown_extension(package, name.extension)) {
    std::string width = name.stem.substr(display.stem.size() + 1);
    bool wide = package.widths == WidthForms::wwiv
                    ? all_digits(width)
                    : (width.ends_with("col") && all_digits(width.substr(0, width.size() - 3))) ||
                          (width.starts_with("c") && all_digits(width.substr(1)));
    if (wide) return title + " shows it in place of " + shown + " to callers whose terminal is that wide";
  }
  if (!package.stem_letters.empty() && name.stem.starts_with(display.stem) && name.stem.size() > display.stem.size()) {
    std::string rest = name.stem.substr(display.stem.size());
    char letter = ascii_upper(rest[0]);
    if (package.stem_letters.find(letter) != std::string_view::npos && (rest.size() == 1 || all_digits(rest.substr(1))))
      return title + " shows it in place of " + shown +
             (letter == 'G' ? " to callers in graphics mode" : " to callers with RIPscrip");
    if (package.stem_level && all_digits(rest))
      return title + " shows it in place of " + shown + " to callers of that security level";
  }
  return "";
}

}  // namespace

const std::vector<BoardPackage>& board_packages() { return packages; }

const BoardPackage* find_board_package(std::string_view option) {
  for (const BoardPackage& package : packages)
    if (same_ignoring_case(package.option, option)) return &package;
  return nullptr;
}

std::string board_package_list() {
  std::string list;
  for (const BoardPackage& package : packages) list += (list.empty() ? "" : " ") + std::string(package.option);
  return list;
}

const BoardPackage* package_of_display(std::string_view target_dir, std::string_view target_file) {
  std::string dir = lower_case(target_dir);
  std::replace(dir.begin(), dir.end(), '\\', '/');
  const std::string stem = parts_of(target_file).stem;
  for (const BoardPackage& package : packages) {
    if (stem != parts_of(package.display_file).stem) continue;
    for (std::string_view layout : package.layouts) {
      std::string own = lower_case(layout);
      if (dir == own || dir.ends_with("/" + own) || dir.ends_with(":" + own)) return &package;
    }
  }
  return nullptr;
}

std::vector<BoardVariant> variants_among(const BoardPackage& package, std::string_view display_file,
                                         const std::vector<std::string>& names, std::string_view prefix, bool shadow,
                                         const std::vector<std::string>& also) {
  const NameParts display = parts_of(display_file);
  std::vector<BoardVariant> found;
  for (const std::string& name : names) {
    if (!shadow && same_ignoring_case(name, display_file)) continue;
    const NameParts parts = parts_of(name);
    bool beside = false;
    std::string why = variant_words(package, display, parts, display_file, shadow, beside);
    if (why.empty()) continue;
    std::string extension = upper_case(parts.extension);
    bool a_form = !shadow && parts.stem == display.stem && parts.dotted && is_sibling_extension(extension) &&
                  (shown_extension(package, parts.extension) || package.stem_level);
    // A form --also keeps today's is a part of the set, not a stray.
    if (a_form && std::ranges::find(also, extension) != also.end()) continue;
    // In the file's own letter case, as the board spells it.
    std::string own_extension = a_form ? name.substr(name.rfind('.') + 1) : "";
    found.push_back({std::string(prefix) + name, beside, std::move(why), std::move(own_extension)});
  }
  std::ranges::sort(found, {}, &BoardVariant::name);
  return found;
}

BoardVariants read_board_variants(FileSystem& files, const ScreenConfig& config, const std::vector<std::string>& also) {
  BoardVariants variants;
  variants.package = package_of_display(config.target_dir, config.target_file);
  if (!variants.package) return variants;
  const BoardPackage& package = *variants.package;
  std::vector<std::string> names;
  if (list_names(files, config.target_dir, names))
    variants.found = variants_among(package, config.target_file, names, config.target_dir, false, also);
  // The board's own directory: what is left of the display file's once the layout is taken off.
  std::string dir = lower_case(config.target_dir);
  std::replace(dir.begin(), dir.end(), '\\', '/');
  std::string root;
  for (std::string_view layout : package.layouts)
    if (dir.ends_with(lower_case(layout))) {
      root = config.target_dir.substr(0, config.target_dir.size() - layout.size());
      break;
    }
  for (std::string_view shadow : package.shadows) {
    std::size_t star = shadow.find('*');
    std::string head = root + std::string(shadow.substr(0, star));
    std::string tail(shadow.substr(star + 1));
    std::vector<std::string> entries;
    if (!list_names(files, head, entries)) continue;
    std::ranges::sort(entries);
    for (const std::string& entry : entries) {
      if (entry == "." || entry == "..") continue;
      std::string inner = head + entry + tail;
      if (file_facts_of(files, head + entry).kind != EntryKind::directory) continue;
      std::vector<std::string> inside;
      if (!list_names(files, inner, inside)) continue;
      for (BoardVariant& variant : variants_among(package, config.target_file, inside, inner, true, also))
        variants.found.push_back(std::move(variant));
    }
  }
  return variants;
}

}  // namespace daygem
