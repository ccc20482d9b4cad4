// The platform services a run starts with: the simulated ad networks as the command line
// sets them, the computer's clock for the ads' expiry, and crash reports in the data folder.
#pragma once

#include <filesystem>
#include <string>

#include "app/core/options.h"
#include "engine/core/runtime.h"

namespace app {

// False with `error` set for a settings file that cannot be used.
bool configureAds(engine::Runtime& rt, const Options& options, std::string& error);
// Installs the crash reporter for `dataDir` and says where the last run's report is, if it left one.
void startCrashReports(const std::filesystem::path& dataDir);

}  // namespace app
