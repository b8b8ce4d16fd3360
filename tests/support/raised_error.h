// Catching the numbered error an operation raises, for tests.
#pragma once

#include <functional>
#include <optional>

#include "core/errors.h"

namespace daygem {

/// The error `operation` raises, if any.
inline std::optional<RunError> error_raised_by(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RunError& raised) {
    return raised;
  }
  return std::nullopt;
}

/// The number of the error `operation` raises, or 0 when it raises none.
inline int raised_by(const std::function<void()>& operation) {
  std::optional<RunError> raised = error_raised_by(operation);
  return raised ? raised->number() : 0;
}

}  // namespace daygem
