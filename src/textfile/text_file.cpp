// Opening and closing the channel; reading is in text_file_read.cpp,
// writing in text_file_write.cpp.
#include "textfile/text_file.h"

#include "core/errors.h"

namespace daygem {

void TextFile::start(std::string_view name, ByteSource& source, Mode mode) {
  name_ = name;
  open_ = true;
  mode_ = mode;
  source_ = &source;
  buffer_fill_ = 0;
  buffer_pos_ = 0;
  fetched_ = 0;
  has_data_ = true;
  truncate_pending_ = mode == Mode::writing;
}

void TextFile::require(Mode mode, const Where& where) const {
  if (!open_ || mode_ != mode) raise_error(error::bad_file_name_or_number, where);
}

ByteSource& TextFile::on_file(FileHandle handle) {
  file_.files = files_;
  file_.handle = handle;
  return file_;
}

void TextFile::require_files(const Where& where) const {
  if (!files_) raise_error(error::bad_file_name_or_number, where);
}

void TextFile::release() {
  if (source_ == &file_) files_->close(file_.handle);
  open_ = false;
  buffer_fill_ = 0;
  buffer_pos_ = 0;
}

void TextFile::close(Where where) {
  if (!open_) return;
  if (mode_ == Mode::writing) {
    try {
      flush(where);
    } catch (const RunError&) {
      // A channel left open by a failed flush would refuse every later open.
      if (open_) release();
      throw;
    }
  }
  release();
}

void TextFile::close_all(Where where) { close(where); }

}  // namespace daygem
