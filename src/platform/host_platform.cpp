#include "platform/host_platform.h"

// The one choice between the systems; the build compiles posix/ or win32/.
#if defined(_WIN32)
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_command_runner.h"
#include "platform/win32/win32_console.h"
#include "platform/win32/win32_file_system.h"
#else
#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_command_runner.h"
#include "platform/posix/posix_console.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_process.h"
#endif

namespace daygem {

namespace {
#if defined(_WIN32)
using HostFileSystem = Win32FileSystem;
using HostClock = Win32Clock;
using HostCommandRunner = Win32CommandRunner;
using HostConsole = Win32Console;
struct HostProcess {};  // nothing to prepare
#else
using HostFileSystem = PosixFileSystem;
using HostClock = PosixClock;
using HostCommandRunner = PosixCommandRunner;
using HostConsole = PosixConsole;
using HostProcess = PosixProcess;
#endif
}  // namespace

struct HostPlatform::Services {
  HostProcess process;  // first: before the console looks at the handles
  HostFileSystem files;
  HostClock clock;
  HostCommandRunner commands;
  HostConsole console;
  Platform platform{files, clock, commands, console};
};

HostPlatform::HostPlatform() : services_(std::make_unique<Services>()) {}
HostPlatform::~HostPlatform() = default;
Platform& HostPlatform::platform() { return services_->platform; }

}  // namespace daygem
