// SDL2 and SDL2_mixer are opened when the window or the sound device is first asked for,
// not when the program loads: a headless run (tests, the autopilot, benchmarks) never
// pays for the seventy-odd libraries they pull in. Their functions are called as usual;
// each resolves itself on its first call.
#pragma once

#include <string>

namespace desktop::sdl {

// False, with the loader's reason, when the library cannot be opened or lacks a function
// the game calls. Asked before the first call into it; a call made without asking, into a
// library that is not there, stops the program with the same reason.
bool LoadSdl(std::string& why);
bool LoadMixer(std::string& why);

}  // namespace desktop::sdl
