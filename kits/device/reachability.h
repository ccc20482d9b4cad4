// Whether the computer can reach a network, from what the system already knows: a
// network interface that is up with an address, and a default route. No request is made.
#pragma once

#include <functional>
#include <string_view>

namespace device {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Reachability {
 public:
  // The last answer, refreshed at most once a second of the runtime's unscaled clock.
  static NetworkReachability internetReachability();
  // Asks the system now.
  static NetworkReachability probeSystem();

  // Tests and simulations answer in place of the system; an empty probe restores it.
  static void setProbe(std::function<NetworkReachability()> probe);

  // A default route in the text of /proc/net/route (IPv4) or /proc/net/ipv6_route.
  static bool hasDefaultRouteV4(std::string_view procNetRoute);
  static bool hasDefaultRouteV6(std::string_view procNetIpv6Route);
};

}  // namespace device
