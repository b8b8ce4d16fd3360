// Actions carried out as the run ends, normally or after a fatal report.
#pragma once

#include <functional>
#include <vector>

namespace daygem {

class EndOfRun {
 public:
  void at_end_of_run(std::function<void()> action) { actions_.push_back(std::move(action)); }
  /// Carries out the actions in the order registered. An action that
  /// raises an error stops the rest and passes the error on; it stays
  /// registered, so the run's last end (after a recovery or a fatal
  /// report) carries it out again.
  void carry_out() {
    while (!actions_.empty()) {
      actions_.front()();
      actions_.erase(actions_.begin());
    }
  }

 private:
  std::vector<std::function<void()>> actions_;
};

}  // namespace daygem
