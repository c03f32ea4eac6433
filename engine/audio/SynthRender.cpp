/*
 * Turns sound events into PCM samples. Calls to render() add one Event at a time to a float mix
 * that the caller has already sized. finish() has to come after the last of them, because its
 * scale depends on the loudest sample of the whole mix. Until then levels may exceed 1, and only
 * their ratios matter.
 */
#include "engine/audio/SynthRender.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rounds off the jump where phase t wraps, over one step dt on either side. It is -1 at t = 0 and
// nears +1 as t nears 1, so both ends of a saw's jump meet at 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Covers the attack, decay and hold; render() adds the release. A stage of length 0 fails its
// strict comparison, so nothing divides by zero. Halfway through a decay to 0.5 the level is 0.5 +
// 0.5 * 0.25 = 0.625.
double envelope(const Voice& v, double t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.decay) {
        double x = 1.0 - t / v.decay;
        return v.sustain + (1.0 - v.sustain) * x * x;
    }
    return v.sustain;
}

}  // namespace

const char* renderBuildStamp() {
    return __DATE__ " " __TIME__;
}

uint64_t splitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void render(const Event& e, uint64_t seed, bool loop, std::vector<float>& mix) {
    const Voice& v = *e.voice;
    const double total = e.length + v.release;
    const size_t count = static_cast<size_t>(std::ceil(total * kRate));
    const size_t first = static_cast<size_t>(std::llround(e.start * kRate));
    if (count == 0 || mix.empty()) return;
    // A sound let go during its attack fades from the level it had reached: held 0.0025 s with a
    // 0.005 s attack, it releases from 0.5.
    const double releaseFrom = envelope(v, e.length);
    double freqStep = e.expSweep ? 1.0 : 0.0;  // white noise has no frequency
    if (e.freq > 0)
        freqStep =
            e.expSweep ? std::pow(e.freqEnd / e.freq, 1.0 / count) : (e.freqEnd - e.freq) / count;
    // A fixed cutoff needs lowpassEnd equal to lowpass; left at 0, it would freeze the filter
    // after the first sample.
    const bool sweepLowpass = v.lowpass > 0 && v.lowpassEnd != v.lowpass;
    const double hpRc = v.highpass > 0 ? 1.0 / (kTwoPi * v.highpass) : 0;
    const double hpA = hpRc / (hpRc + 1.0 / kRate);
    double lpA = v.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * v.lowpass / kRate) : 1.0;
    double freq = e.freq, phase = 0, lp = 0, hpIn = 0, hpOut = 0;
    // The top 53 bits times 2^-52 give [0, 2), so noise lies in [-1, 1). Only this call's copy of
    // the seed advances.
    auto noise = [&seed]() { return static_cast<double>(splitMix(seed) >> 11) * 0x1p-52 - 1.0; };
    double held = noise(), next = noise();
    for (size_t k = 0; k < count; ++k) {
        const double t = static_cast<double>(k) / kRate;
        double f = freq;
        if (v.vibRate > 0 && t >= v.vibDelay)
            f *= std::exp2(v.vibDepth * std::sin(kTwoPi * v.vibRate * (t - v.vibDelay)) / 12.0);
        // The cap keeps polyBlep's two ranges apart and lets phase wrap at most once per sample.
        const double dt = std::min(f / kRate, 0.45);
        double s = 0;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 1.0 - 4.0 * std::abs(phase - 0.5);
                break;
            case Wave::Saw:
                s = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Wave::Square: {
                // Shifts the phase so that the falling edge, at duty, lands on 0, where polyBlep
                // puts its correction.
                double down = phase + 1.0 - v.duty;
                s = (phase < v.duty ? 1.0 : -1.0) + polyBlep(phase, dt) -
                    polyBlep(down - std::floor(down), dt);
                break;
            }
            case Wave::Noise:
                s = e.freq > 0 ? held + (next - held) * phase : noise();
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            held = next;
            next = noise();
        }
        freq = e.expSweep ? freq * freqStep : freq + freqStep;
        if (v.lowpass > 0) {
            if (sweepLowpass) {
                // Even in pitch: a sweep from 8000 Hz to 500 Hz passes 2000 Hz halfway.
                double fc = v.lowpass * std::pow(v.lowpassEnd / v.lowpass, t / total);
                lpA = 1.0 - std::exp(-kTwoPi * fc / kRate);
            }
            lp += lpA * (s - lp);
            s = lp;
        }
        if (v.highpass > 0) {
            hpOut = hpA * (hpOut + s - hpIn);
            hpIn = s;
            s = hpOut;
        }
        double env;
        if (t < e.length) {
            env = envelope(v, t);
        } else if (v.release > 0) {
            double x = 1.0 - (t - e.length) / v.release;
            env = releaseFrom * x * x;
        } else {
            env = 0;
        }
        size_t idx = first + k;
        if (idx >= mix.size()) {
            if (!loop) break;
            idx %= mix.size();
        }
        mix[idx] += static_cast<float>(s * env * v.gain * e.gain);
    }
}

void finish(std::vector<float>& mix, double volume, bool loop, PcmBuffer& out) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    // A silent mix gets scale 0 instead of a division by zero. At volume 0.8 the peak lands on
    // 26214.
    const double scale = peak > 0 ? volume * 32767.0 / peak : 0;
    if (!loop) {
        // 2 ms each end: short enough to keep a hit's attack, long enough to avoid a click.
        const size_t fade = std::min<size_t>(kRate / 500, mix.size() / 4);
        // The fade is at most 88 samples, and the quarter limit keeps the two ends of a very short
        // clip from overlapping.
        for (size_t k = 0; k < fade; ++k) {
            float g = static_cast<float>(k) / fade;
            mix[k] *= g;
            mix[mix.size() - 1 - k] *= g;
        }
    }
    out.sampleRate = kRate;
    out.samples.resize(mix.size());
    for (size_t k = 0; k < mix.size(); ++k) {
        double v = std::round(mix[k] * scale);
        out.samples[k] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
}

}  // namespace engine::synth
