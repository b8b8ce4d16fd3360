// Actions carried out as the run ends, normally or after a fatal report.
#pragma once

#include <functional>
#include <vector>

namespace daygem {

class EndOfRun {
 public:
  void at_end_of_run(std::function<void()> action) { actions_.push_back(std::move(action)); }
  /// Carries out the actions in the order registered; an action that
  /// raises an error stops the rest and passes the error on.
  void carry_out() {
    while (!actions_.empty()) {
      auto action = std::move(actions_.front());
      actions_.erase(actions_.begin());
      action();
    }
  }

 private:
  std::vector<std::function<void()>> actions_;
};

}  // namespace daygem
