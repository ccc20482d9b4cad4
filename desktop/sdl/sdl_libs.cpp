// The two libraries, opened once, and the check that every function the game calls is there.
#include "desktop/sdl/sdl_libs.h"

#include "desktop/sdl/sdl_loader.h"

namespace desktop::sdl {

bool LoadSdl(std::string& why) { return SdlLibrary().complete(why); }
bool LoadMixer(std::string& why) { return MixerLibrary().complete(why); }

}  // namespace desktop::sdl
