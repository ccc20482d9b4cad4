// Opens a web link in the player's browser. The opener program is started directly with
// an argument vector (never through a shell), and only plain http(s) links are passed,
// so a link can never become a command or an option of the opener.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

class LinkOpener {
 public:
  // Starts a program with this argument vector (argv[0] is the program); false if it
  // could not be started.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

  // False (and a warning line) for a link that is not http(s) or that could not be opened.
  static bool Open(std::string_view url);
  static bool IsOpenable(std::string_view url);

  // Tests put a fake in place of the real spawner; an empty one restores it.
  static void setSpawner(Spawner spawner);
  // The real one: posix_spawnp, with the child reaped on a worker thread.
  static bool spawnDetached(const std::vector<std::string>& argv);
};

}  // namespace device
