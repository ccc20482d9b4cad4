// Link opening by posix_spawnp.
#include "kits/device/link_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace device {
namespace {

LinkOpener::Spawner& spawner() {
  static LinkOpener::Spawner s;
  return s;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

}  // namespace

bool LinkOpener::IsOpenable(std::string_view url) {
  if (!startsWith(url, "https://") && !startsWith(url, "http://")) return false;
  size_t host = url.find("://") + 3;
  if (host >= url.size()) return false;
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool LinkOpener::Open(std::string_view url) {
  if (!IsOpenable(url)) {
    engine::Log::Warning("Link not opened (only http and https links are): '" + std::string(url) + "'");
    return false;
  }
  std::vector<std::string> argv{"xdg-open", std::string(url)};
  bool ok = spawner() ? spawner()(argv) : spawnDetached(argv);
  if (!ok) engine::Log::Warning("Could not start xdg-open for " + std::string(url));
  return ok;
}

void LinkOpener::setSpawner(Spawner s) { spawner() = std::move(s); }

bool LinkOpener::spawnDetached(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener's chatter does not belong in the game's log.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  // The opener hands the link to the browser and exits; reap it off the game's thread.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace device
