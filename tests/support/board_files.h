// A board as the files it is made of: the configuration, the screens,
// DAYGEM.HOL and the display file. The unit tests put it into the in-memory
// file system, the whole-program tests onto the disk; both describe it alike.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace daygem::testing {

/// The codes of the built-in holiday table, in its order.
inline const std::vector<std::string> holiday_codes = {
    "NEWY", "KING", "LINC", "VALE", "PRES", "WASH", "ASHW", "STPA", "SPRI", "FOOL", "DLSS", "PALM",
    "GOOD", "EAST", "MOTH", "ARME", "MEMO", "FLAG", "SUMM", "FATH", "INDE", "LABO", "AUTU", "COLU",
    "ZEPH", "DLSF", "HALL", "ELEC", "VETS", "THAN", "WINT", "XMEV", "XMAS", "NYEV"};

/// DAYGEM.CFG's fields, in file order.
struct BoardConfig {
  std::string board = "THE NIGHT OWL";
  std::string sysop = "SYSOP JANE";
  std::string display_file = "WELCOME1.BBS";
  std::string screen_dir = "HOLIDAY\\";
  std::string display_dir = "DISP\\";
  std::string count{};  // as written; empty: the number of entries
  std::vector<std::string> entries{};
  std::string line_end = "\r\n";

  std::string text() const {
    std::string text;
    for (const std::string& line :
         {board, sysop, display_file, screen_dir, display_dir, count.empty() ? std::to_string(entries.size()) : count})
      text += line + line_end;
    for (const std::string& entry : entries) text += entry + line_end;
    return text;
  }
  std::string display_path() const { return display_dir + display_file; }
  std::string screen_path(const std::string& name) const { return screen_dir + name; }
};

/// The board's files by name, as the configuration writes them ('\' between
/// directories); DAYGEM.CFG is made from `config` when the files are taken.
class BoardFiles {
 public:
  BoardConfig config;
  std::string config_name = "DAYGEM.CFG";
  std::map<std::string, std::string> extra;

  explicit BoardFiles(BoardConfig with = {}) : config(std::move(with)) {}

  BoardFiles& screen(const std::string& name, const std::string& bytes) {
    extra[config.screen_path(name)] = bytes;
    return *this;
  }
  /// A screen for each holiday of the table, for each entry and DAYGEM.BBS,
  /// each holding its own name on line 1.
  BoardFiles& every_screen() {
    for (const std::string& code : holiday_codes) screen(code + ".BBS", code + " screen\r\n");
    for (const std::string& entry : config.entries) screen(entry, entry + " screen\r\n");
    return screen("DAYGEM.BBS", "DAYGEM.BBS screen\r\n");
  }
  BoardFiles& display(const std::string& bytes) {
    extra[config.display_path()] = bytes;
    return *this;
  }
  BoardFiles& holiday_file(const std::string& text) {
    extra["DAYGEM.HOL"] = text;
    return *this;
  }
  BoardFiles& file(const std::string& name, const std::string& bytes) {
    extra[name] = bytes;
    return *this;
  }

  /// Every file, the configuration included, by its name with '\'.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> all = extra;
    all.emplace(config_name, config.text());
    return all;
  }
  /// The same with '/' between directories, as a POSIX disk names them.
  std::map<std::string, std::string> files_on_disk() const {
    std::map<std::string, std::string> all;
    for (const auto& [name, bytes] : files()) {
      std::string path = name;
      std::replace(path.begin(), path.end(), '\\', '/');
      all.emplace(std::move(path), bytes);
    }
    return all;
  }
};

/// A Christmas board: on 12-25 its XMAS.BBS goes over the display file;
/// DAYGEM.BBS is its default screen.
inline BoardFiles christmas_board(BoardConfig config = {}, const std::string& xmas = "XMAS 1992\r\nxmas\r\n",
                                  const std::string& fallback = "DEFAULT12\r\nthe default screen\r\n") {
  BoardFiles board(std::move(config));
  board.screen("XMAS.BBS", xmas).screen("DAYGEM.BBS", fallback);
  return board;
}

}  // namespace daygem::testing
