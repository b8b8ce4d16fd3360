#include "support/host_test_support.h"

#include <windows.h>

namespace daygem {

std::string system_command_interpreter() {
  char dir[MAX_PATH];
  UINT size = GetSystemDirectoryA(dir, sizeof dir);
  return std::string(dir, size) + "\\cmd.exe";
}

std::optional<std::string> environment_variable(const std::string& name) {
  char value[MAX_PATH];
  DWORD size = GetEnvironmentVariableA(name.c_str(), value, sizeof value);
  if (size == 0 || size >= sizeof value) return std::nullopt;
  return std::string(value, size);
}

// Removed first, so that the entry takes the spelling given: Windows matches
// the names without regard to case.
void set_environment_variable(const std::string& name, const std::optional<std::string>& value) {
  SetEnvironmentVariableA(name.c_str(), nullptr);
  if (value) SetEnvironmentVariableA(name.c_str(), value->c_str());
}

}  // namespace daygem
