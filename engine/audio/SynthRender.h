#pragma once

// The signal side of the synthesizer: oscillators, envelopes and filters. Synth.cpp turns a recipe
// into Events; nothing outside engine/audio should need this header.

#include <cstdint>
#include <vector>

#include "engine/backend/AudioBackend.h"

namespace engine::synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// How one layer or track sounds; see Synth.h for the meaning and defaults of each field.
struct Voice {
    Wave wave = Wave::Sine;
    double gain = 1, attack = 0.005, decay = 0, sustain = 1, release = 0.02, duty = 0.5;
    double lowpass = 0, lowpassEnd = 0, highpass = 0;  // 0: no filter
    double vibRate = 0, vibDepth = 0, vibDelay = 0;
};

/// One sound on the timeline: a layer, or one pitch of one note of a track.
struct Event {
    const Voice* voice;    ///< not owned; must outlive render()
    double freq, freqEnd;  ///< Hz; freq 0 on a noise voice means white noise
    bool expSweep;         ///< exponential (even in pitch) rather than linear sweep
    double start, length;  ///< seconds; length is the held part, the release follows it
    double gain;           ///< note velocity
};

/// When this file was compiled (see synthBuildStamp).
const char* renderBuildStamp();

/// Advances s and returns the next value of a splitmix64 sequence.
uint64_t splitMix(uint64_t& s);

/// Adds e into mix (kRate samples per second). Sound past the end of mix is dropped, or wrapped
/// onto the start when loop is set.
void render(const Event& e, uint64_t seed, bool loop, std::vector<float>& mix);

/// Scales mix so its peak sits at volume (0..1 of full scale), fades one-shot ends, and writes it
/// to out as int16.
void finish(std::vector<float>& mix, double volume, bool loop, PcmBuffer& out);

}  // namespace engine::synth
