// The store's rotating copies beside it: "<name>.backup-1" is the newest.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

std::filesystem::path backupName(const std::filesystem::path& file, int n);
// The copies there are, newest first.
std::vector<std::filesystem::path> backupFiles(const std::filesystem::path& file, int kept);
// Puts a finished copy (already on disk, synced) in as the newest, dropping the oldest; the
// folder is synced after. False with `error` set when a rename failed.
bool rotateBackupIn(const std::filesystem::path& fresh, const std::filesystem::path& file, int kept,
                    std::string& error);
// When the copy was taken, as "YYYY-MM-DD HH:MM:SS UTC".
std::string backupTime(const std::filesystem::path& backup);
// Waits for the disk to hold the file's bytes (or a folder's entries).
bool syncPath(const std::filesystem::path& p, std::string& error);

}  // namespace engine
