// Libraries opened on first use: the reasons given when one is missing or too old.
#include <gtest/gtest.h>

#include <string>

#include "desktop/sdl/sdl_libs.h"
#include "desktop/sdl/sdl_loader.h"

namespace {

using desktop::sdl::Library;

// A Library is given a file name and the functions it must have, and the tests check how it
// answers when either is absent. complete reports a reason, symbol returns null, and require ends
// the process, which the death test confines to a child process.
TEST(SdlLoader, AMissingLibraryIsReportedByNameAndNeverStopsTheAsker) {
  Library missing("libgs-no-such-library.so.7", {"SDL_Init"});
  std::string why;
  EXPECT_FALSE(missing.complete(why));
  EXPECT_NE(why.find("cannot load libgs-no-such-library.so.7"), std::string::npos) << why;
  EXPECT_EQ(missing.symbol("SDL_Init"), nullptr);
  EXPECT_DEATH(missing.require("SDL_Init"), "cannot load libgs-no-such-library.so.7");
}

TEST(SdlLoader, ALibraryWithoutAListedFunctionIsTooOld) {
  // The C library is sure to load here, so the made-up function name alone causes the failure.
  Library libc("libc.so.6", {"strlen", "gs_no_such_function"});
  std::string why;
  EXPECT_FALSE(libc.complete(why));
  EXPECT_EQ(why, "libc.so.6 has no gs_no_such_function; it is older than the game needs");
  EXPECT_NE(libc.symbol("strlen"), nullptr) << "what is there can still be had";

  Library whole("libc.so.6", {"strlen", "memcpy"});
  EXPECT_TRUE(whole.complete(why));
}

TEST(SdlLoader, TheInstalledLibrariesHaveEveryFunctionTheGameCalls) {
  std::string why;
  EXPECT_TRUE(desktop::sdl::LoadSdl(why)) << why;
  EXPECT_TRUE(desktop::sdl::LoadMixer(why)) << why;
}

}  // namespace
