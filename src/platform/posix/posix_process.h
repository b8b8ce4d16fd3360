// The process's own footing, before anything is opened or printed.
#pragma once

namespace daygem {

/// A reader that went away, or a standard handle closed by whoever started
/// the program, must not end a run or change its status: SIGPIPE is
/// ignored, and a closed standard handle is opened onto /dev/null so that
/// no file the run opens takes its number and receives the console's bytes.
class PosixProcess {
 public:
  PosixProcess();
};

}  // namespace daygem
