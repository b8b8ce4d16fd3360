// The real operating system's services, for the program itself.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace daygem {

class HostPlatform {
 public:
  HostPlatform();
  ~HostPlatform();
  Platform& platform();

 private:
  struct Services;
  std::unique_ptr<Services> services_;
};

}  // namespace daygem
