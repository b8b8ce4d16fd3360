#include "platform/host_platform.h"
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_console.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_interpreter.h"

namespace daygem {

struct HostPlatform::Services {
  PosixFileSystem files;
  PosixClock clock;
  PosixConsole console;
  PosixInterpreter interpreter{files, console};
  Platform platform{files, clock, interpreter, console};
};

HostPlatform::HostPlatform() : services_(std::make_unique<Services>()) {}
HostPlatform::~HostPlatform() = default;
Platform& HostPlatform::platform() { return services_->platform; }

}  // namespace daygem
