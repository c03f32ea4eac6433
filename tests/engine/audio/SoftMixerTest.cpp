/*
 * Checks that SoftMixer keeps a loud fight below full scale, passes quiet sounds at a fixed gain,
 * and treats pause, end, volume and stop correctly. The fight is synthesized from shipped recipes
 * and mixed twice: as a plain saturated sum, which has to clip, and through the mixer, which must
 * not. The other tests play a generated sine, so an output sample can be compared with the input
 * sample it came from. The mixer is given bare pointers, and the buffers behind them are declared
 * first so that they outlive it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoftMixer.h"
#include "engine/audio/Synth.h"
#include "engine/io/FileSystem.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

// A missing or bad recipe is reported as a non-fatal failure, so the caller carries on with
// whatever buffer it gets, empty if the file could not be read.
engine::PcmBuffer shipped(const std::string& name) {
    engine::PcmBuffer pcm;
    std::string error;
    auto text =
        engine::fs::readText(std::string(LF_CONTENT_DIR) + "/sounds/" + name + ".json", &error);
    EXPECT_TRUE(text) << error;
    if (!text) return pcm;
    EXPECT_TRUE(engine::synthesize(nlohmann::json::parse(*text), pcm, error)) << error;
    return pcm;
}

struct Cue {
    double at;
    const engine::PcmBuffer* clip;
};

/// Five seconds of a busy fight: music, a strike every 0.28 s with its hit on two enemies, and
/// the skills' own sounds on top.
struct Combo {
    // The cues point into this map. Its nodes stay put while others are added, but a copied Combo
    // would still point into the original's clips.
    std::map<std::string, engine::PcmBuffer> clips;
    std::vector<Cue> cues;
    Combo() {
        for (const char* n : {"music_battle", "punch", "sword", "enemy_hit", "skill2", "skill3",
                              "skill4", "player_hurt", "enemy_death"})
            clips[n] = shipped(n);
        // 18 strikes 0.28 s apart put the last one at 4.76 s, inside the five seconds mixed. The
        // weapon changes every two strikes: punch, punch, sword, sword.
        for (int i = 0; i < 18; ++i) {
            const double t = i * 0.28;
            cues.push_back({t, &clips[i % 4 < 2 ? "punch" : "sword"]});
            cues.push_back({t + 0.02, &clips["enemy_hit"]});
            cues.push_back({t + 0.03, &clips["enemy_hit"]});
            if (i % 3 == 0) cues.push_back({t + 0.1, &clips["player_hurt"]});
            if (i % 5 == 4) cues.push_back({t + 0.05, &clips["enemy_death"]});
        }
        cues.push_back({1.0, &clips["skill2"]});
        cues.push_back({2.5, &clips["skill3"]});
        cues.push_back({3.8, &clips["skill4"]});
    }
};

// Counts -32767 as well as -32768, so both polarities are judged by the same magnitude.
int fullScale(const std::vector<int16_t>& out) {
    return static_cast<int>(
        std::count_if(out.begin(), out.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }));
}

TEST(SoftMixerTest, ABusyFightNeverReachesFullScale) {
    Combo combo;
    const size_t total = 5 * kRate;

    // What adding the voices with saturation (the sound device's own mixing) gives.
    std::vector<int32_t> sum(total, 0);
    // Adds in 32 bits, so overlapping voices keep their true sum until the clamp. A looping clip
    // starts over at its first sample without a gap; a one-shot just ends.
    auto add = [&](const engine::PcmBuffer& clip, size_t start, bool loop) {
        for (size_t i = start, k = 0; i < total; ++i, ++k) {
            if (k >= clip.samples.size()) {
                if (!loop) break;
                k = 0;
            }
            sum[i] += clip.samples[k];
        }
    };
    add(combo.clips["music_battle"], 0, true);
    for (const Cue& c : combo.cues) add(*c.clip, static_cast<size_t>(c.at * kRate), false);
    std::vector<int16_t> saturated(total);
    for (size_t i = 0; i < total; ++i)
        saturated[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
    // Guards the test itself: if the plain sum did not clip, a mixer that limits nothing could
    // pass the checks below.
    EXPECT_GT(fullScale(saturated), 100) << "the fixture must be loud enough to clip a plain sum";
    ::testing::Test::RecordProperty("saturated_full_scale_samples", fullScale(saturated));

    engine::SoftMixer mixer(kRate, 1);
    mixer.play(combo.clips["music_battle"].samples.data(),
               combo.clips["music_battle"].samples.size(), true);
    std::vector<int16_t> out(total);
    size_t next = 0;
    for (size_t at = 0; at < total; at += kBlock) {
        // Sounds start at the block they fall in, as they do on the device.
        for (; next < combo.cues.size() && combo.cues[next].at * kRate < at + kBlock; ++next)
            mixer.play(combo.cues[next].clip->samples.data(), combo.cues[next].clip->samples.size(),
                       false);
        // The length is not a multiple of the block: 220500 samples are 215 blocks of 1024 and a
        // last one of 340, hence the min.
        mixer.mix(out.data() + at, static_cast<int>(std::min<size_t>(kBlock, total - at)));
    }
    EXPECT_EQ(fullScale(out), 0);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // 0.89 of full scale is 29163 after truncation, with one more allowed for rounding.
    EXPECT_LE(peak, static_cast<int>(0.89f * 32768) + 1);
    EXPECT_GT(peak, 16000) << "still a full-bodied mix";
    ::testing::Test::RecordProperty("mixed_peak", peak);
}

TEST(SoftMixerTest, AQuietSoundPassesAtTheHeadroomGainAndPausingKeepsItsPlace) {
    std::vector<int16_t> tone(4000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    engine::SoftMixer mixer(kRate, 1);
    const int voice = mixer.play(tone.data(), tone.size(), false);
    std::vector<int16_t> out(1000);
    mixer.mix(out.data(), 1000);
    // The sine peaks at 8000, so it should come out near 4008 with no further reduction; the
    // tolerance of 2 covers rounding.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], tone[i] * 0.501, 2) << i;

    mixer.setPaused(true);
    mixer.mix(out.data(), 1000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
    mixer.setPaused(false);
    mixer.mix(out.data(), 1000);
    // Sample 1010 follows the 1000 played before the pause. Had the silent block used up input,
    // this would match sample 2010.
    EXPECT_NEAR(out[10], tone[1010] * 0.501, 2);

    mixer.mix(out.data(), 1000);
    mixer.mix(out.data(), 1000);  // 4000 samples played: the voice is done
    EXPECT_FALSE(mixer.playing(voice));
}

TEST(SoftMixerTest, AVoiceVolumeScalesOnlyThatVoiceAndANewPlayStartsAtFull) {
    std::vector<int16_t> tone(4000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    engine::SoftMixer mixer(kRate, 1);
    const int music = mixer.play(tone.data(), tone.size(), true);
    mixer.setVolume(music, 0.25f);
    std::vector<int16_t> out(500);
    mixer.mix(out.data(), 500);
    // Checked from the first sample, so a volume set before any mixing must apply at once. The
    // peak is about 1002.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], tone[i] * 0.501 * 0.25, 2) << i;
    mixer.stop(music);
    mixer.setVolume(music, 0.f);  // a stale voice id changes nothing
    const int effect = mixer.play(tone.data(), tone.size(), false);
    mixer.mix(out.data(), 500);
    // The effect starts at its own first sample and at full volume; the 0.25 or 0 given to the
    // stopped voice would show here as a much smaller value.
    EXPECT_NEAR(out[100], tone[100] * 0.501, 2);
    EXPECT_TRUE(mixer.playing(effect));
}

}  // namespace
