#include "platform/win32/win32_interpreter.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

#include "screens/builtin_copy.h"

namespace daygem {

namespace {

// Only the entry spelt exactly "COMSPEC=" counts, as on DOS; Windows'
// own "ComSpec=" does not.
std::optional<std::string> comspec() {
  constexpr std::string_view key = "COMSPEC=";
  char* block = GetEnvironmentStringsA();
  if (!block) return std::nullopt;
  std::optional<std::string> program;
  for (const char* entry = block; *entry; entry += std::strlen(entry) + 1) {
    std::string_view text(entry);
    if (text.starts_with(key)) {
      program = std::string(text.substr(key.size()));
      break;
    }
  }
  FreeEnvironmentStringsA(block);
  return program;
}

// The text goes as it is: COMMAND.COM and cmd.exe parse their command line themselves.
CommandStart start_and_wait(const std::string& program, std::string_view command_text) {
  std::string command_line = "\"" + program + "\" /C " + std::string(command_text);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Handles inherited: the command prints on our console or into our redirected output.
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

}  // namespace

CommandStart Win32Interpreter::run(std::string_view command_text) {
  std::optional<std::string> program = comspec();
  if (!program) {
    builtin_copy(files_, command_text, [&](std::string_view text) { console_.write_stdout(text); });
    return CommandStart::started;
  }
  console_.flush();  // what the program printed comes before what the command prints
  return start_and_wait(*program, command_text);
}

// CreateProcessA takes the name as it is: no search of PATH, no extension added.
std::optional<InterpreterProgram> Win32Interpreter::program() {
  std::optional<std::string> name = comspec();
  if (!name) return std::nullopt;
  InterpreterProgram program{*name};
  DWORD attributes = GetFileAttributesA(name->c_str());
  if (name->empty() || attributes == INVALID_FILE_ATTRIBUTES)
    program.fault = ProgramFault::missing;
  else if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    program.fault = ProgramFault::directory;
  return program;
}

}  // namespace daygem
