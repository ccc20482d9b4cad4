// The store's lock file. flock locks belong to the open file, so the kernel drops them when
// the process dies, however it dies: a killed game never leaves its store locked.
#include "engine/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/printable.h"

namespace engine {

std::unique_ptr<StoreLock> StoreLock::acquire(const std::filesystem::path& lockFile, std::string& error) {
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot make its lock file " + printable(lockFile.string(), 200) + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    ::close(fd);
    error = e == EWOULDBLOCK ? "in use by another running game"
                             : std::string("cannot lock it: ") + std::strerror(e);
    return nullptr;
  }
  return std::unique_ptr<StoreLock>(new StoreLock(fd));
}

StoreLock::~StoreLock() { ::close(fd_); }

}  // namespace engine
