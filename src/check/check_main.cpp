/*
 * Runs the check on the host's platform with the arguments after argv[0].
 */
#include <string>
#include <vector>

#include "check/check_run.h"
#include "platform/host_platform.h"

int main(int argc, char** argv) {
  daygem::HostPlatform host;
  return daygem::run_check(host.platform(), std::vector<std::string>(argv + 1, argv + argc));
}
