// Links opened without a shell, and reachability read from the routing table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kits/device/link_opener.h"
#include "kits/device/reachability.h"

namespace {

using device::LinkOpener;
using device::NetworkReachability;
using device::Reachability;

// Replaces the program launcher with a recorder, so link tests see the exact argument list and
// nothing is opened. The spawn test uses the real launcher, and the reachability tests pass
// routing tables as text or install a probe. Spawner and probe are static state, so whoever sets
// one clears it again.
class FakeOpener : public ::testing::Test {
 protected:
  FakeOpener() {
    LinkOpener::setSpawner([this](const std::vector<std::string>& argv) {
      calls.push_back(argv);
      return spawnWorks;
    });
  }
  // The spawner holds `this`, so it has to go before the fixture does.
  ~FakeOpener() override { LinkOpener::setSpawner({}); }
  std::vector<std::vector<std::string>> calls;
  bool spawnWorks = true;
};

TEST_F(FakeOpener, ALinkGoesToTheOpenerAsOneArgument) {
  // The link is full of characters a shell would act on; it must arrive unchanged as a single
  // argument.
  const std::string url = "https://example.org/store?id=a&b=$(id);c|`x`>y";
  EXPECT_TRUE(LinkOpener::Open(url));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST_F(FakeOpener, OnlyPlainWebLinksAreOpened) {
  for (const char* bad : {"", "-h", "--help https://x.org", "file:///etc/passwd", "javascript:alert(1)",
                          "https://", "https://x.org/a b", "https://x.org/\nrm", "market://details?id=x"})
    EXPECT_FALSE(LinkOpener::Open(bad)) << bad;
  // Refused links never reach the spawner, so the false comes from checking the link and not from
  // a failed start.
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(LinkOpener::Open("http://x.org"));
}

TEST_F(FakeOpener, AnOpenerThatCannotStartIsReported) {
  spawnWorks = false;
  EXPECT_FALSE(LinkOpener::Open("https://x.org"));
}

// A program that cannot be found must come back to the caller as false, although it is started
// detached.
TEST(LinkOpenerSpawn, AMissingProgramIsAFailureNotACrash) {
  EXPECT_FALSE(LinkOpener::spawnDetached({"no-such-program-here-x9"}));
  EXPECT_TRUE(LinkOpener::spawnDetached({"true"}));
}

TEST(Reachability, DefaultRoutesAreFoundInTheRoutingTables) {
  const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
  // The third row differs from the first only in its flags, 0002 against 0003, so a zero
  // destination is not enough without the lowest bit. The empty string stands for a table with not
  // even a header.
  const struct {
    std::string v4;
    bool expected;
  } v4[] = {
      {header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", true},
      {header + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false},  // a local net only
      {header + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", false},  // not up
      {header, false},
      {"", false},
  };
  for (const auto& c : v4) EXPECT_EQ(Reachability::hasDefaultRouteV4(c.v4), c.expected) << c.v4;

  const std::string zeros(32, '0');
  // Only the destination, prefix length, flags and interface vary between cases; the other columns
  // are filler that keeps the line's layout.
  auto v6line = [&](const std::string& dest, const char* plen, const char* flags, const char* iface) {
    return dest + " " + plen + " " + zeros + " 00 fd000000000000000000000000000001 00000400 00000002 00000000 " +
           flags + " " + iface + "\n";
  };
  EXPECT_TRUE(Reachability::hasDefaultRouteV6(v6line(zeros, "00", "00000003", "eth0")));
  EXPECT_FALSE(Reachability::hasDefaultRouteV6(v6line(zeros, "00", "00200200", "lo")));  // unreachable entry
  EXPECT_FALSE(Reachability::hasDefaultRouteV6(v6line("fd00" + zeros.substr(4), "40", "00000001", "eth0")));
}

TEST(Reachability, AProbeAnswersInPlaceOfTheSystem) {
  NetworkReachability answer = NetworkReachability::NotReachable;
  Reachability::setProbe([&answer] { return answer; });
  EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
  // The probe reads `answer` by reference, so the second result shows that it is asked on each
  // call and not remembered.
  answer = NetworkReachability::ReachableViaLocalAreaNetwork;
  EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  Reachability::setProbe({});
}

}  // namespace
