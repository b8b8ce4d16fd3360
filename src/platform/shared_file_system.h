// One file system for threads that work side by side: each call in turn,
// as no implementation promises more (the in-memory one keeps maps).
#pragma once

#include <mutex>
#include <type_traits>

#include "platform/platform.h"

namespace daygem {

class SharedFileSystem final : public FileSystem {
 public:
  explicit SharedFileSystem(FileSystem& files) : files_(files) {}

  FileFault open_read(std::string_view name, FileHandle& handle) override {
    return held([&] { return files_.open_read(name, handle); });
  }
  FileFault open_write(std::string_view name, FileHandle& handle) override {
    return held([&] { return files_.open_write(name, handle); });
  }
  FileFault read(FileHandle handle, std::span<char> buffer, std::size_t& got) override {
    return held([&] { return files_.read(handle, buffer, got); });
  }
  FileFault write(FileHandle handle, std::span<const char> bytes, std::size_t& written) override {
    return held([&] { return files_.write(handle, bytes, written); });
  }
  FileFault truncate(FileHandle handle) override {
    return held([&] { return files_.truncate(handle); });
  }
  void close(FileHandle handle) override {
    held([&] { files_.close(handle); });
  }
  FileFault open_identity(FileHandle handle, std::string& identity) override {
    return held([&] { return files_.open_identity(handle, identity); });
  }
  FileFacts file_facts(std::string_view name) override {
    return held([&] { return files_.file_facts(name); });
  }
  FileFacts file_facts_as_written(std::string_view path) override {
    return held([&] { return files_.file_facts_as_written(path); });
  }
  std::string real_path(std::string_view name) override {
    return held([&] { return files_.real_path(name); });
  }
  FileFault list_directory(std::string_view directory, std::vector<std::string>& names) override {
    return held([&] { return files_.list_directory(directory, names); });
  }
  FileFault make_directory(std::string_view name) override {
    return held([&] { return files_.make_directory(name); });
  }
  FileFault remove_directory(std::string_view name) override {
    return held([&] { return files_.remove_directory(name); });
  }
  std::string temporary_directory() override {
    return held([&] { return files_.temporary_directory(); });
  }
  bool has_drive_letters() override {
    return held([&] { return files_.has_drive_letters(); });
  }
  std::string user_name(std::uint32_t user) override {
    return held([&] { return files_.user_name(user); });
  }
  bool runs_as_root() override {
    return held([&] { return files_.runs_as_root(); });
  }
  std::uint32_t running_user() override {
    return held([&] { return files_.running_user(); });
  }
  FileFault open_examined(const FileFacts& facts, bool for_writing, FileHandle& handle) override {
    return held([&] { return files_.open_examined(facts, for_writing, handle); });
  }
  FileFault create_beside(const FileFacts& target, FileHandle& handle, std::string& name) override {
    return held([&] { return files_.create_beside(target, handle, name); });
  }
  void remove_leftovers(const FileFacts& target) override {
    held([&] { files_.remove_leftovers(target); });
  }
  FileFault copy_from(FileHandle from, std::uint64_t offset, FileHandle to, std::uint64_t& copied) override {
    return held([&] { return files_.copy_from(from, offset, to, copied); });
  }
  FileFault flush(FileHandle handle) override {
    return held([&] { return files_.flush(handle); });
  }
  FileFault replace(std::string_view from, std::string_view to, bool durable) override {
    return held([&] { return files_.replace(from, to, durable); });
  }
  FileFault remove(std::string_view name) override {
    return held([&] { return files_.remove(name); });
  }
  FileFault take_turn(TurnOn on, const FileFacts& target, FileHandle& handle, std::chrono::milliseconds& wait,
                      std::optional<ForeignLock>& foreign) override {
    return held([&] { return files_.take_turn(on, target, handle, wait, foreign); });
  }

 private:
  template <typename Call>
  std::invoke_result_t<Call> held(Call call) {
    std::lock_guard<std::mutex> hold(mutex_);
    return call();
  }

  FileSystem& files_;
  std::mutex mutex_;
};

}  // namespace daygem
