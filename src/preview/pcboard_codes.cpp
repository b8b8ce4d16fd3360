// PCBoard's @-codes, as its @-code list (pcbv407's @INFO) and the display
// macros of IcyBoard, a PCBoard workalike, give them (its docs/macros.md):
// @Xbf the colours, background then foreground, a background 8-F blinking,
// @X00 keeping the colour and @XFF taking it back; value macros, with an
// optional field (@USER:20R@); actions such as @CLS@ and @POS:nn@.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "preview/code_translation.h"
#include "text/ascii.h"

namespace daygem::codes {

namespace {

/// Macros whose values a preview has no way of knowing: shown as nothing
/// (or a field of blanks), and listed.
constexpr std::string_view unknown_values[] = {
    "CITY",       "DATAPHONE",  "HOMEPHONE",      "SECURITY",         "NUMTIMESON", "PROLTR",
    "PRODESC",    "YESCHAR",    "NOCHAR",         "VERSION",          "GFXMODE",    "BPS",
    "CARRIER",    "NODE",       "NUMCALLS",       "NUMCONF",          "CONFNAME",   "CONFNUM",
    "INCONF",     "NUMBLT",     "NUMDIR",         "NUMAREA",          "DIRNAME",    "DIRNUM",
    "AREANAME",   "AREANUM",    "LOGDATE",        "LOGTIME",          "LASTDATEON", "LASTTIMEON",
    "EXPDATE",    "EXPDAYS",    "SYSOPIN",        "SYSOPOUT",         "TIMELIMIT",  "TIMELEFT",
    "MINLEFT",    "TIMEUSED",   "TOTALTIME",      "CURMSGNUM",        "HIGHMSGNUM", "LOWMSGNUM",
    "LMR",        "MSGLEFT",    "MSGREAD",        "DLBYTES",          "DLFILES",    "UPBYTES",
    "UPFILES",    "DAYBYTES",   "BYTECREDIT",     "FILECREDIT",       "BYTELIMIT",  "BYTESLEFT",
    "KBLEFT",     "KBLIMIT",    "MAXBYTES",       "MAXFILES",         "BYTERATIO",  "FILERATIO",
    "RATIOBYTES", "RATIOFILES", "FBYTES",         "FFILES",           "FNUM",       "RBYTES",
    "RFILES",     "RCPS",       "SBYTES",         "SFILES",           "SCPS",       "BICPS",
    "CREDSTART",  "CREDNOW",    "CREDUSED",       "CREDLEFT",         "OPTEXT",     "EVENT",
    "FREESPACE",  "INAME",      "LASTCALLERNODE", "LASTCALLERSYSTEM", "OFFHOURS",   "PWXDATE",
    "PWXDAYS",    "WHO",        "PHONE",          "NEWUSER"};

/// Actions that leave nothing on the screen once the caller goes on.
constexpr std::string_view silent_actions[] = {"BEEP", "MORE", "WAIT", "PAUSE", "AUTOMORE", "POFF",
                                               "PON",  "QOFF", "QON",  "XON",   "XOFF"};

/// A macro's name and the field after its ':' ("20", "20R", "20TC").
struct Field {
  std::string name;
  int width = -1;  // none
  char align = 'L';
};

Field field_of(const std::string& word) {
  Field field{word.substr(0, word.find(':'))};
  if (field.name.size() == word.size()) return field;
  std::string suffix = word.substr(field.name.size() + 1);
  std::size_t digits = std::min(suffix.find_first_not_of("0123456789"), suffix.size());
  std::string rest = suffix.substr(digits);
  if (!rest.empty() && rest[0] == 'T') rest.erase(0, 1);
  if (digits == 0 || digits > 3 || !(rest.empty() || rest == "R" || rest == "C")) {
    field.name = word;  // no field: a name of its own, such as POS:40
    return field;
  }
  field.width = std::stoi(suffix.substr(0, digits));
  if (!rest.empty()) field.align = rest[0];
  return field;
}

/// `value` in the field, as PCBoard trims, cuts and pads it.
std::string fitted(std::string value, const Field& field) {
  auto trim_front = [&] { value.erase(0, value.find_first_not_of(" \t")); };
  auto trim_back = [&] { value.erase(value.find_last_not_of(" \t") + 1); };
  if (field.align != 'R') trim_front();
  if (field.align != 'L') trim_back();
  if (field.width < 0) return value;
  auto width = static_cast<std::size_t>(field.width);
  if (value.size() > width) value.resize(width);
  std::size_t pad = width - value.size();
  if (field.align == 'R') return std::string(pad, ' ') + value;
  if (field.align == 'C') return std::string(pad / 2, ' ') + value + std::string(pad - pad / 2, ' ');
  return value + std::string(pad, ' ');
}

std::string first_name(const std::string& name) {
  std::string first = name.substr(0, name.find(' '));
  for (std::size_t i = 1; i < first.size(); ++i)
    if (first[i] >= 'A' && first[i] <= 'Z') first[i] = static_cast<char>(first[i] - 'A' + 'a');
  if (!first.empty()) first[0] = ascii_upper(first[0]);
  return first;
}

/// The value of a macro the preview knows, or nullopt.
std::optional<std::string> value_of(const std::string& name, const Output& out) {
  const BoardValues& values = out.values;
  if (name == "USER") return upper_case(values.caller_name);
  if (name == "ALIAS" || name == "REAL") return values.caller_name;
  if (name == "FIRST") return first_name(values.caller_name);
  if (name == "FIRSTU") return upper_case(first_name(values.caller_name));
  if (name == "BOARDNAME") return values.board_name;
  if (name == "SYSOPNAME") return values.sysop_name;
  if (name == "SYSDATE") return out.date('-');
  if (name == "SYSTIME") return values.time;
  return std::nullopt;
}

/// An action: true where `word` is one.
bool action(const std::string& word, Output& out) {
  auto number_after = [&](std::string_view name) {
    if (!word.starts_with(name) || word.size() == name.size() || word.size() > name.size() + 5) return -1;
    if (word.find_first_not_of("0123456789", name.size()) != std::string::npos) return -1;
    return std::stoi(word.substr(name.size()));
  };
  if (word == "CLS") {
    out.ansi("\x1b[2J");
  } else if (word == "CLREOL") {
    out.ansi("\x1b[K");
  } else if (word == "HANGUP") {
    out.ansi("\x1a");  // the caller is gone: nothing after it reaches the screen
  } else if (int column = number_after("POS:"); column >= 0) {
    // To that column: from the first, one less to the right.
    out.ansi("\r");
    if (column > 1) out.ansi("\x1b[" + std::to_string(column - 1) + "C");
  } else if (number_after("DELAY:") < 0 &&
             std::find(std::begin(silent_actions), std::end(silent_actions), word) == std::end(silent_actions)) {
    return false;
  }
  return true;
}

/// What the board makes of a word between two '@': false where it is text.
bool macro(std::string_view code, Output& out) {
  std::string word = upper_case(code.substr(1, code.size() - 2));
  if (action(word, out)) return true;
  Field field = field_of(word);
  if (std::optional<std::string> value = value_of(field.name, out)) {
    out.value(fitted(*value, field));
    return true;
  }
  if (std::find(std::begin(unknown_values), std::end(unknown_values), field.name) == std::end(unknown_values))
    return false;
  out.value(fitted("", field));  // the field the value would fill
  out.undrawn(code);
  return true;
}

}  // namespace

Step pcboard_code(std::string_view rest, Output& out) {
  if (rest[0] != '@') return {};
  if (rest.size() < 4) return {0, true};
  int attribute = ascii_upper(rest[1]) == 'X' ? hex_attribute(rest[2], rest[3]) : -1;
  if (attribute == 0x00) {
    out.saved_attribute = out.attribute();
  } else if (attribute == 0xFF) {
    out.set_attribute(out.saved_attribute);
  } else if (attribute >= 0) {
    out.set_attribute(static_cast<std::uint8_t>(attribute));
  }
  if (attribute >= 0) return {4};
  Step word = at_word(rest);
  if (word.taken == 0) return word;
  if (!macro(rest.substr(0, word.taken), out)) return {};  // text, '@' and all
  return word;
}

}  // namespace daygem::codes
