#include "check/model/screen_sets.h"

#include <set>
#include <utility>

#include "check/model/board.h"
#include "screens/screen_paths.h"
#include "screens/sibling_screens.h"
#include "text/ascii.h"

namespace daygem {

std::vector<const ScreenCheck*> every_screen(const Board& board) {
  std::vector<const ScreenCheck*> screens;
  std::set<std::string> seen;
  board.visit([&](const RoleScreen& role) {
    if (seen.insert(upper_case(role.screen.name)).second) screens.push_back(&role.screen);
  });
  return screens;
}

ScreenSets read_screen_sets(FileSystem& files, const Board& board, const std::vector<std::string>& extensions) {
  ScreenSets sets{extensions, {}, {}, {}};
  for (const std::string& extension : extensions) {
    const std::string form = sibling_name(board.config().target_file, extension);
    sets.targets[extension] = files.file_facts(board.config().target_dir + form);
    if (std::string words = board_file_words(files, board.config(), board.reading.name, form); !words.empty())
      sets.board_files[extension] = std::move(words);
  }
  auto look = [&](std::string_view screen) {
    for (const std::string& extension : extensions) {
      const std::string name = sibling_name(screen, extension);
      std::string key = upper_case(name);
      if (!sets.files.contains(key))
        sets.files.emplace(std::move(key), check_screen(files, board.config(), name, sets.targets.at(extension)));
    }
  };
  // Named as the run names it when it stands in: DAYGEM.ASC.
  look(default_screen_name);
  for (const ScreenCheck* screen : every_screen(board)) look(screen->name);
  return sets;
}

std::vector<SetMember> set_of(const Board& board, const ScreenCheck* installed) {
  std::vector<SetMember> members;
  for (const std::string& extension : board.sets.extensions) {
    SetMember member{sibling_name(board.config().target_file, extension)};
    if (installed) {
      const ScreenCheck& own = board.form(installed->name, extension);
      const ScreenCheck& stand_in = board.form(default_screen_name, extension);
      if (sibling_there(own)) {
        member.source = &own;
      } else {
        member.lacking = &own;
        if (&stand_in != &own && sibling_there(stand_in)) member.source = &stand_in;
      }
    }
    members.push_back(member);
  }
  return members;
}

}  // namespace daygem
