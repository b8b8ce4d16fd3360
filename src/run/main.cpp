/*
 * Runs the arguments after the program name on the real host platform.
 */
#include <string>
#include <vector>

#include "platform/host_platform.h"
#include "run/command_line.h"

int main(int argc, char** argv) {
  daygem::HostPlatform host;
  return daygem::run_command_line(host.platform(), std::vector<std::string>(argv + 1, argv + argc));
}
