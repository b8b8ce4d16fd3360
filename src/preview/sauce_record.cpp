#include "preview/sauce_record.h"

#include <cstddef>

namespace daygem {

namespace {

constexpr std::size_t record_size = 128;
constexpr std::size_t data_type_at = 94;
constexpr std::size_t flags_at = 105;
constexpr unsigned char character_data = 1;

/// A field without the blanks or NULs that pad it.
std::string field(std::string_view record, std::size_t at, std::size_t size) {
  std::string_view text = record.substr(at, size);
  std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

}  // namespace

std::optional<SauceRecord> read_sauce(std::string_view bytes) {
  if (bytes.size() < record_size) return std::nullopt;
  std::string_view record = bytes.substr(bytes.size() - record_size);
  if (record.substr(0, 7) != "SAUCE00") return std::nullopt;
  SauceRecord sauce{field(record, 7, 35), field(record, 42, 20), field(record, 62, 20)};
  // The flag means iCE only for character screens (ASCII, ANSI and the like).
  sauce.ice = static_cast<unsigned char>(record[data_type_at]) == character_data &&
              (static_cast<unsigned char>(record[flags_at]) & 1) != 0;
  return sauce;
}

}  // namespace daygem
