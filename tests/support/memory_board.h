// A board in the in-memory file system, for the check's tests.
#pragma once

#include <string>
#include <vector>

#include "platform/memory/memory_platform.h"

namespace daygem::check_test {

inline const std::vector<std::string> holiday_codes = {
    "NEWY", "KING", "LINC", "VALE", "PRES", "WASH", "ASHW", "STPA", "SPRI", "FOOL", "DLSS", "PALM",
    "GOOD", "EAST", "MOTH", "ARME", "MEMO", "FLAG", "SUMM", "FATH", "INDE", "LABO", "AUTU", "COLU",
    "ZEPH", "DLSF", "HALL", "ELEC", "VETS", "THAN", "WINT", "XMEV", "XMAS", "NYEV"};

inline std::string board_config(const std::string& count = "2",
                                const std::vector<std::string>& entries = {"SPRING1.BBS", "SUMMER1.BBS"}) {
  std::string text =
      "THE NIGHT OWL\r\nSYSOP JANE\r\nWELCOME1.BBS\r\nHOLIDAY\\\r\nDISP\\\r\n" + count + "\r\n";
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text;
}

/// Every screen in place, the display file too.
inline void make_board(MemoryFileSystem& files) {
  files.files["DAYGEM.CFG"] = board_config();
  for (const std::string& code : holiday_codes)
    files.files["HOLIDAY\\" + code + ".BBS"] = code + " screen\r\n";
  for (const char* name : {"SPRING1.BBS", "SUMMER1.BBS", "DAYGEM.BBS"})
    files.files[std::string("HOLIDAY\\") + name] = std::string(name) + " screen\r\n";
  files.files["DISP\\WELCOME1.BBS"] = "yesterday\r\n";
}

}  // namespace daygem::check_test
