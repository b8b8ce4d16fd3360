#include "platform/win32/win32_command_runner.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace daygem {

std::optional<std::string> Win32CommandRunner::environment(std::string_view name) {
  const std::string key = std::string(name) + "=";
  char* block = GetEnvironmentStringsA();
  if (!block) return std::nullopt;
  std::optional<std::string> value;
  for (const char* entry = block; *entry; entry += std::strlen(entry) + 1) {
    std::string_view text(entry);
    if (text.starts_with(key)) {
      value = std::string(text.substr(key.size()));
      break;
    }
  }
  FreeEnvironmentStringsA(block);
  return value;
}

ProgramFault Win32CommandRunner::program_fault(const std::string& program) {
  DWORD attributes = GetFileAttributesA(program.c_str());
  if (program.empty() || attributes == INVALID_FILE_ATTRIBUTES) return ProgramFault::missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ProgramFault::directory;
  return ProgramFault::none;
}

CommandStart Win32CommandRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command_line = "\"" + program + "\"";
  for (const std::string& argument : arguments) command_line += " " + argument;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Handles inherited: the program prints on our console or into our redirected output.
  if (!CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &process)) {
    DWORD error = GetLastError();
    return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ? CommandStart::no_memory
                                                                          : CommandStart::failed;
  }
  CloseHandle(process.hThread);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  return CommandStart::started;
}

}  // namespace daygem
