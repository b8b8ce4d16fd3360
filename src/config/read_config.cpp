#include "config/read_config.h"

namespace daygem {

void read_config(TextFile& file, ScreenConfig&) { file.open_read(config_file_name); }

}  // namespace daygem
