// The SDL2 and SDL2_mixer functions the game links against: each takes the library's own
// on its first call and passes its arguments on.
#include <SDL.h>
#include <SDL_mixer.h>

#include "desktop/sdl/sdl_loader.h"

namespace desktop::sdl {

// Gives the program its own definitions of the SDL and mixer functions, each forwarding to the
// real one. The list in sdl_functions.inc is expanded three times under different macros: once for
// each library's table of names, and once for the forwarding functions.
Library& SdlLibrary() {
  // Building the object just stores the names; dlopen waits for the first lookup or check.
  static Library library("libSDL2-2.0.so.0", {
#define GS_SDL(ret, name, params, args) #name,
#define GS_MIX(ret, name, params, args)
#include "desktop/sdl/sdl_functions.inc"
#undef GS_SDL
#undef GS_MIX
  });
  return library;
}

Library& MixerLibrary() {
  static Library library("libSDL2_mixer-2.0.so.0", {
#define GS_SDL(ret, name, params, args)
#define GS_MIX(ret, name, params, args) #name,
#include "desktop/sdl/sdl_functions.inc"
#undef GS_SDL
#undef GS_MIX
  });
  return library;
}

}  // namespace desktop::sdl

// The local static looks the symbol up once per function, and decltype takes its signature from
// the SDL header.
#define GS_ENTRY(library, ret, name, params, args)                                                    \
  extern "C" ret SDLCALL name params {                                                               \
    static const auto real = reinterpret_cast<decltype(&name)>(desktop::sdl::library().require(#name)); \
    return real args;                                                                                \
  }
#define GS_SDL(ret, name, params, args) GS_ENTRY(SdlLibrary, ret, name, params, args)
#define GS_MIX(ret, name, params, args) GS_ENTRY(MixerLibrary, ret, name, params, args)
#include "desktop/sdl/sdl_functions.inc"
