#include "platform/win32/win32_command_runner.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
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

namespace {

std::string command_line_of(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command_line = "\"" + program + "\"";
  for (const std::string& argument : arguments) command_line += " " + argument;
  return command_line;
}

/// Starts the program with `startup`'s handles; `drain` runs while it does,
/// before the wait for its end.
CommandStart create_and_wait(const std::string& program, const std::vector<std::string>& arguments,
                             STARTUPINFOA& startup, HANDLE after_start, const std::function<void()>& drain) {
  std::string command_line = command_line_of(program, arguments);
  PROCESS_INFORMATION process{};
  bool created = CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &process);
  DWORD error = created ? 0 : GetLastError();
  // Our copy of the pipe's end goes, so the reader sees the end of the output.
  if (after_start != INVALID_HANDLE_VALUE) CloseHandle(after_start);
  if (!created)
    return error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_OUTOFMEMORY ? CommandStart::no_memory
                                                                          : CommandStart::failed;
  CloseHandle(process.hThread);
  if (drain) drain();
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  return CommandStart::started;
}

}  // namespace

CommandStart Win32CommandRunner::start(const std::string& program, const std::vector<std::string>& arguments) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  // Handles inherited: the program prints on our console or into our redirected output.
  return create_and_wait(program, arguments, startup, INVALID_HANDLE_VALUE, nullptr);
}

CommandStart Win32CommandRunner::start_gathering(const std::string& program, const std::vector<std::string>& arguments,
                                                 std::string& printed) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  if (!CreatePipe(&reader, &writer, &inherited, 0)) return CommandStart::no_memory;
  SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
  HANDLE nothing = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                               nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = writer;
  startup.hStdError = writer;
  printed.clear();
  CommandStart start = create_and_wait(program, arguments, startup, writer, [&] {
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(reader, buffer, sizeof buffer, &got, nullptr) && got > 0)
      printed.append(buffer, std::min<std::size_t>(got, max_gathered - printed.size()));
  });
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  CloseHandle(reader);
  return start;
}

}  // namespace daygem
