// The colour-vision switch in saved progress.
#include "game/core/colour_vision.h"

#include "engine/store/prefs.h"

bool ColourVision::On() { return engine::Prefs::GetInt(kKey) == 1; }
void ColourVision::Set(bool on) { engine::Prefs::SetInt(kKey, on ? 1 : 0); }
