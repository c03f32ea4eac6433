#pragma once

// Sound effects and music are synthesized from small JSON recipes while the game starts (a few
// each frame, from the first one on), so the game ships no audio files and a designer can retune a
// sound in a text editor.
//
// A recipe is an object with these fields (all times in seconds, frequencies in Hz):
//   "duration"  clip length, (0, 30]. Required unless "tracks" is given, which then sets it.
//   "volume"    peak level of the finished clip, [0, 1], default 0.8. The mix is scaled so that its
//               loudest sample sits exactly at this level, so layers never clip.
//   "seed"      integer seed of the noise generator, default 1 (same recipe, same samples).
//   "loop"      default false. A looping clip has no end fades; sound that rings past the end is
//               wrapped onto the start so the loop point is seamless.
//   "layers"    sounds placed on the timeline (array, at most 64).
//   "tracks"    note sequences (array, at most 16); needs "tempo" (beats per minute, [20, 400]).
// At least one of "layers" and "tracks" is required. Unknown fields are errors (typos show up).
//
// Voice fields, shared by layers and tracks:
//   "wave"      "sine", "square", "triangle", "saw" or "noise" (required).
//   "gain"      [0, 4], default 1: level relative to the other layers and tracks.
//   "attack", "decay", "sustain", "release"
//               envelope: rise to full over attack (default 0.005), fall to the sustain level
//               ([0, 1], default 1) over decay (default 0), hold, then fade out over release
//               (default 0.02) once the sound's length is over. Decay and release are curved.
//   "duty"      square pulse width, (0, 1), default 0.5.
//   "lowpass", "lowpassEnd", "highpass"
//               optional one-pole filters; the low-pass cutoff may sweep to lowpassEnd.
//   "vibrato"   {"rate": Hz, "depth": semitones, "delay": seconds before it starts}.
//   Noise is white unless it has a frequency ("freq" of a layer, the pitch of a note): then new
//   random values arrive at that rate and are joined smoothly, so it darkens to a rumble as the
//   rate falls.
//
// Layer fields (besides the voice fields):
//   "freq"      start frequency, [1, 20000] (required except for noise).
//   "freqEnd"   frequency reached at the end of the layer's sound, default freq.
//   "sweep"     "exp" (default, even in pitch) or "linear".
//   "start"     when the layer starts, default 0.
//   "length"    how long it is held before its release, default: until its release ends exactly
//               at the end of the clip.
//
// Track fields (besides the voice fields):
//   "notes"     a string, or an array of strings (one per bar), of tokens separated by spaces:
//               PITCH[:BEATS][@VELOCITY], e.g. "C4:1 Eb4:0.5 G4+C5:2@0.6 R:1". A pitch is a
//               letter A-G, an optional # or b and an octave 0-9 (A4 = 440 Hz); "+" joins notes
//               into a chord; "R" is a rest. Beats default to 1, velocity ([0, 1]) to 1. "|" may
//               separate bars and is ignored.
//   "repeat"    how many times the sequence plays, default 1.
//   "gate"      fraction of each note's beats that it is held, (0, 1], default 0.9.
//   "bend"      semitones each note glides over its sound (e.g. -24 for a kick drum), default 0.
// Without "duration", a looping recipe lasts as long as its longest track; a one-shot lasts until
// its last note's release ends.
//
// Every one-shot clip gets a 2 ms fade at both ends so it never clicks.

#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/AudioBackend.h"

namespace engine {

/// Renders a recipe (see above) into out (mono, 44100 Hz). On a bad recipe returns false, leaves
/// out empty and sets error to a message naming the field, e.g. "layers[1].wave: unknown wave
/// 'sqare'". Never throws.
[[nodiscard]] bool synthesize(const nlohmann::json& recipe, PcmBuffer& out, std::string& error);

/// Checks a recipe as synthesize would, without rendering a sample (fast: start-up checks).
[[nodiscard]] bool checkRecipe(const nlohmann::json& recipe, std::string& error);

/// How many samples synthesize makes of the recipe, without making them; 0 for a bad recipe.
[[nodiscard]] size_t sampleCountOf(const nlohmann::json& recipe);
/// The rate synthesize renders at (samples per second, mono).
[[nodiscard]] int synthSampleRate();

/// Differs between builds of the synthesizer, so samples kept on disk by one build are never
/// taken for another's (the same recipe may sound different after a change to the code).
[[nodiscard]] std::string synthBuildStamp();

}  // namespace engine
