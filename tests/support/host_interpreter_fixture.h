// The host's command interpreter over in-memory files, in a scratch current
// directory, with COMSPEC as the test found it put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/host_test_support.h"
#include "platform/memory/memory_platform.h"

namespace daygem {

class FlushCountingConsole : public MemoryConsole {
 public:
  int flushes = 0;
  void flush() override { ++flushes; }
};

class HostInterpreterFixture : public ::testing::Test {
 protected:
  ~HostInterpreterFixture() override {
    set_environment_variable("COMSPEC", saved_comspec_);
    set_environment_variable("ComSpec", saved_windows_comspec_);
  }

  // Windows' own spelling is one variable with COMSPEC there, another one elsewhere.
  const std::optional<std::string> saved_comspec_ = environment_variable("COMSPEC");
  const std::optional<std::string> saved_windows_comspec_ = environment_variable("ComSpec");
  ScratchDirectory scratch_{"daygem_interp_"};
  const std::filesystem::path& dir_ = scratch_.path();
  MemoryFileSystem files_;
  FlushCountingConsole console_;
  std::unique_ptr<CommandInterpreter> interpreter_ = make_host_interpreter(files_, console_);
};

}  // namespace daygem
