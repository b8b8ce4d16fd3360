#include "textfile/text_file.h"

#include "run/errors.h"

namespace daygem {

// Placeholder until the channel lands.
void TextFile::open_read(std::string_view) { raise_error(error::file_not_found); }
void TextFile::open_write(std::string_view) { raise_error(error::path_not_found); }
std::string TextFile::read_line() { raise_error(error::input_past_end); }
float TextFile::read_number() { raise_error(error::input_past_end); }
bool TextFile::at_end() { return true; }
void TextFile::write_line(std::string_view) {}
void TextFile::close() { open_ = false; }
void TextFile::close_all() { close(); }

}  // namespace daygem
