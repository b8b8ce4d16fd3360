#include "check/views/code_notes.h"

#include "check/findings/code_findings.h"

namespace daygem {

std::string codes_note(const ScreenCodes& codes) {
  if (!codes.named && codes.family == CodeFamily::ansi) return "";
  std::string how = codes.named ? "--codes " + std::string(code_family_name(codes.family)) : "found in its bytes";
  return std::string(code_family_words(codes.family)) + " (" + how + ")";
}

std::string undrawn_note(const std::vector<UndrawnCode>& undrawn) {
  std::string text;
  for (const UndrawnCode& code : undrawn) {
    text += text.empty() ? "not drawn: " : ", ";
    text += code.code + (code.count == 1 ? " (once)" : " (" + std::to_string(code.count) + " times)");
  }
  return text;
}

}  // namespace daygem
