#include "platform/host_platform.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_console.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_interpreter.h"

namespace daygem {

struct HostPlatform::Services {
  Win32FileSystem files;
  Win32Clock clock;
  Win32Console console;
  Win32Interpreter interpreter{files, console};
  Platform platform{files, clock, interpreter, console};
};

HostPlatform::HostPlatform() : services_(std::make_unique<Services>()) {}
HostPlatform::~HostPlatform() = default;
Platform& HostPlatform::platform() { return services_->platform; }

}  // namespace daygem
