// Ads, clock and crash reports for a run.
#include "app/core/platform_services.h"

#include <chrono>
#include <cstdio>

#include "game/ads/monetiation_manager_network.h"
#include "kits/ad_sdk/ad_sim.h"
#include "kits/device/crash_report.h"

namespace app {

// Builds the settings of the simulated ad networks in layers (seed, settings file, then the on/off
// switch) and applies them only when all of them are good, so a refused file leaves the ad service
// as it was. It also gives the ads their clock, in seconds since 1970. Crash reporting is separate
// and needs the data folder.
bool configureAds(engine::Runtime& rt, const Options& options, std::string& error) {
  ad_sdk::SimConfig config;
  config.seed = options.seed.value_or(20261223);
  if (options.adsSettings) {
    ad_sdk::ParsedSimConfig parsed = ad_sdk::loadSimConfig(options.adsSettings->string(), config);
    if (!parsed.error.empty()) {
      error = "--ads-settings: " + parsed.error;
      return false;
    }
    config = parsed.config;
  }
  // Comes after the file is read, so --ads off wins whatever the file says.
  if (!options.ads) config.enabled = false;
  rt.service<ad_sdk::AdSim>().configure(config);
  MonetiationManagerNetwork::LocalNow = [] {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  };
  return true;
}

void startCrashReports(const std::filesystem::path& dataDir) {
  // The old report is taken before this run's reporter is installed on the same folder.
  if (auto previous = device::CrashReporter::takePreviousReport(dataDir))
    std::fprintf(stderr, "gas-station: the last run stopped unexpectedly; its crash report is %s\n",
                 previous->string().c_str());
  device::CrashReporter::install(dataDir, GS_VERSION);
}

}  // namespace app
