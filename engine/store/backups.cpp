// Rotation of the store's copies. Every step is a rename, so a copy is either whole under
// its name or not there at all.
#include "engine/store/backups.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;

// Keeps numbered copies beside a file, number 1 the newest. rotateBackupIn drops the copy at the
// limit, moves the others up by one, renames the fresh file to number 1 and syncs the directory.
// It does not sync the fresh file's contents, so that has to happen before the call.
fs::path backupName(const fs::path& file, int n) {
  fs::path p = file;
  p += ".backup-" + std::to_string(n);
  return p;
}

std::vector<fs::path> backupFiles(const fs::path& file, int kept) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (int n = 1; n <= kept; ++n)
    if (fs::is_regular_file(backupName(file, n), ec)) out.push_back(backupName(file, n));
  return out;
}

bool syncPath(const fs::path& p, std::string& error) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + p.string() + " to sync it: " + std::strerror(errno);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  // The message is built before the close, which could overwrite errno.
  if (!ok) error = "cannot sync " + p.string() + ": " + std::strerror(errno);
  ::close(fd);
  return ok;
}

bool rotateBackupIn(const fs::path& fresh, const fs::path& file, int kept, std::string& error) {
  std::error_code ec;
  fs::remove(backupName(file, kept), ec);
  // Runs from the top down so that each target name is already free: with kept = 3, 2 becomes 3,
  // then 1 becomes 2. Gaps in the numbering are skipped.
  for (int n = kept - 1; n >= 1; --n) {
    const fs::path from = backupName(file, n);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, backupName(file, n + 1), ec);
    if (ec) {
      error = "cannot rename " + from.string() + ": " + ec.message();
      return false;
    }
  }
  fs::rename(fresh, backupName(file, 1), ec);
  if (ec) {
    error = "cannot rename " + fresh.string() + ": " + ec.message();
    return false;
  }
  // The renames are sure to last only once their directory is synced. A bare file name has no
  // parent path, so the current directory is used.
  return syncPath(file.has_parent_path() ? file.parent_path() : fs::path("."), error);
}

std::string backupTime(const fs::path& backup) {
  struct stat st {};
  if (::stat(backup.c_str(), &st) != 0) return "an unknown time";
  std::tm tm{};
  gmtime_r(&st.st_mtime, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return buf;
}

}  // namespace engine
