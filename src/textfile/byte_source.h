// Where the channel's reading half takes its bytes from: an open file, or
// bytes already in memory, which then need no file system.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/platform.h"

namespace daygem {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Up to buffer.size() bytes; got is 0 at the end.
  virtual FileFault read(std::span<char> buffer, std::size_t& got) = 0;
};

/// Bytes in memory (not a copy: they must outlive it), read in order.
class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::string_view bytes) : rest_(bytes) {}
  FileFault read(std::span<char> buffer, std::size_t& got) override {
    got = std::min(buffer.size(), rest_.size());
    if (got > 0) std::memcpy(buffer.data(), rest_.data(), got);
    rest_.remove_prefix(got);
    return FileFault::none;
  }

 private:
  std::string_view rest_;
};

}  // namespace daygem
