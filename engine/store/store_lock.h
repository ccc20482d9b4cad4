// One game per store: an exclusive lock on a file beside the store, held while it is open.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class StoreLock {
 public:
  // Never waits. Null with `error` set when another process (or another store in this
  // one) holds it, or when the lock file cannot be made.
  static std::unique_ptr<StoreLock> acquire(const std::filesystem::path& lockFile, std::string& error);
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
