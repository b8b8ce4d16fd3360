// The two reports that end a failed run.
#pragma once

#include "console/console.h"
#include "core/errors.h"

namespace daygem {

/// "TRY CREATING A .CFG FILE.  THANKS. ERROR # 53 "
void report_config_failure(Console& console, int number);

/// The message, the raise site and, on an interactive console, the key wait.
void report_fatal(Console& console, const RunError& error);

}  // namespace daygem
