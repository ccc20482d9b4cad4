// Reachability from the interfaces and the routing table.
#include "kits/device/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/runtime.h"

namespace device {
namespace {

// Answers with an injected probe when one is set, and otherwise with a cached reading of the
// system held in one static state. The system counts as reachable only when a routing table has a
// usable default route and some non-loopback interface is running with an IP address. The cached
// reading is renewed when it is a second old, when the runtime has changed or when the clock has
// gone backwards.
struct State {
  std::function<NetworkReachability()> probe;
  bool known = false;
  engine::Micros askedAt = 0;
  const engine::Runtime* askedIn = nullptr;
  NetworkReachability last = NetworkReachability::NotReachable;
};
State& state() {
  static State s;
  return s;
}

// A file that cannot be opened gives an empty string, which both route parsers read as no default
// route.
std::string readFile(const char* path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool interfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
    // An interface without an address has a null ifa_addr, so this must come before the family is
    // read.
    if (!a->ifa_addr) continue;
    int family = a->ifa_addr->sa_family;
    bool running = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
    up = running && !(a->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return up;
}

}  // namespace

bool Reachability::hasDefaultRouteV4(std::string_view text) {
  // Columns: Iface Destination Gateway Flags ...; a default route goes to 00000000 and is up.
  std::istringstream in{std::string(text)};
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream cols(line);
    std::string iface, dest, gateway, flags;
    if (!(cols >> iface >> dest >> gateway >> flags)) continue;
    // The flags column is hexadecimal: "0003" gives 3, whose lowest bit marks the route as up.
    unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    if (dest == "00000000" && (f & 0x1) && iface != "lo") return true;
  }
  return false;
}

bool Reachability::hasDefaultRouteV6(std::string_view text) {
  // Columns: dest prefixlen src srcprefix nexthop metric refcnt use flags iface.
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream cols(line);
    std::string dest, plen, src, splen, hop, metric, ref, use, flags, iface;
    if (!(cols >> dest >> plen >> src >> splen >> hop >> metric >> ref >> use >> flags >> iface)) continue;
    unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    bool up = f & 0x1;
    bool reject = f & 0x200;  // the kernel's unreachable entries
    // A prefix length of 00 with 32 zero digits is ::/0, the default route written out in full.
    if (plen == "00" && dest == std::string(32, '0') && up && !reject && iface != "lo") return true;
  }
  return false;
}

NetworkReachability Reachability::probeSystem() {
  bool route = hasDefaultRouteV4(readFile("/proc/net/route")) || hasDefaultRouteV6(readFile("/proc/net/ipv6_route"));
  return route && interfaceUp() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

NetworkReachability Reachability::internetReachability() {
  State& s = state();
  if (s.probe) return s.probe();
  engine::Micros now = engine::Runtime::exists() ? engine::Runtime::current().clock().realNow : 0;
  const engine::Runtime* rt = engine::Runtime::exists() ? &engine::Runtime::current() : nullptr;
  // Asked at 5'000'000, a call at 5'999'999 reuses the answer and one at 6'000'000 probes again. A
  // new runtime may start its clock afresh, so times from different runtimes are not compared.
  if (!s.known || s.askedIn != rt || now - s.askedAt >= 1'000'000 || now < s.askedAt) {
    s.last = probeSystem();
    s.known = true;
    s.askedAt = now;
    s.askedIn = rt;
  }
  return s.last;
}

void Reachability::setProbe(std::function<NetworkReachability()> probe) {
  state().probe = std::move(probe);
  // Forgetting the cached answer makes the first call after a probe is removed ask the system.
  state().known = false;
}

}  // namespace device
