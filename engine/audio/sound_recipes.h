// The game's sounds, made in code at 44.1 kHz. Each recipe is deterministic: the same
// samples on every call and every machine. Loop recipes end where they start.
#pragma once

#include "engine/audio/synth.h"

namespace engine::audio::recipes {

// Short effects.
synth::Buffer buttonTick();      // a soft, short blip for menu buttons
synth::Buffer computerBeeps();   // two rising square-ish beeps
synth::Buffer pickUp();          // an upward pop with a brush of noise
synth::Buffer successJingle();   // a bell arpeggio up an octave
synth::Buffer horn();            // a two-tone FM car horn
synth::Buffer scannerBeep();     // a bright single beep
synth::Buffer switchClick();     // click-clack of a toggle switch
synth::Buffer tapTurn();         // a valve squeak running into a hiss
synth::Buffer trashRustle();     // plastic crinkles over a soft thud

// Loops.
synth::Buffer pumpHum();         // 2 s: mains-like hum with harmonics and flow noise
synth::Buffer runningWater();    // 3 s: pink-noise rush with bubbles
synth::Buffer carEngine();       // 1 s: idling four-cylinder rumble
synth::Buffer menuMusic();       // 8 s: four bars at 120 bpm, C Am F G

// A two-syllable vowel-ish stand-in for a spoken "thank you", used when the rendered speech
// is missing. `pitch` is the voice's starting fundamental in Hz.
synth::Buffer thankYouStandIn(double pitch);

}  // namespace engine::audio::recipes
