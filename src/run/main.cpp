#include "platform/host_platform.h"
#include "run/daygem_run.h"

int main() {
  daygem::HostPlatform host;
  return daygem::run_daygem(host.platform());
}
