// The host's command runner, in a scratch current directory, with COMSPEC
// as the test found it put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/host_platform.h"
#include "support/host_test_support.h"

namespace daygem {

class HostCommandRunnerFixture : public ::testing::Test {
 protected:
  ~HostCommandRunnerFixture() override {
    set_environment_variable("COMSPEC", saved_comspec_);
    set_environment_variable("ComSpec", saved_windows_comspec_);
  }

  // Windows' own spelling is one variable with COMSPEC there, another one elsewhere.
  const std::optional<std::string> saved_comspec_ = environment_variable("COMSPEC");
  const std::optional<std::string> saved_windows_comspec_ = environment_variable("ComSpec");
  ScratchDirectory scratch_{"daygem_commands_"};
  const std::filesystem::path& dir_ = scratch_.path();
  HostPlatform host_;
  CommandRunner& commands_ = host_.platform().commands;
};

}  // namespace daygem
