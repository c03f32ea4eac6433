/*
 * Checks the software mixer against the samples it should put out, both for a loud fight built
 * from the game's own sounds and for plain tones. The loud test first shows that a plain saturated
 * sum of the fixture clips, then that the mixer's output does not, in mono and in stereo. The tone
 * tests predict each output sample from the input: scaled by the limiter's headroom gain and
 * delayed by its look-ahead. They use this to check pausing, volume, pan and calls with the id of
 * a stopped voice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Limiter.h"
#include "engine/audio/SoftMixer.h"
#include "engine/audio/Synth.h"
#include "engine/io/FileSystem.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;

// Makes a clip's samples from its JSON recipe in the content folder. A missing or unusable recipe
// fails the test but does not stop it, since googletest's fatal assertions cannot be used in a
// function that returns a value.
engine::PcmBuffer shipped(const std::string& name) {
    engine::PcmBuffer pcm;
    std::string error;
    auto text =
        engine::fs::readText(std::string(LF_CONTENT_DIR) + "/sounds/" + name + ".json", &error);
    EXPECT_TRUE(text) << error;
    // The expectation above does not return, so this keeps the missing text from being
    // dereferenced.
    if (!text) return pcm;
    EXPECT_TRUE(engine::synthesize(nlohmann::json::parse(*text), pcm, error)) << error;
    return pcm;
}

// A sound and the second it belongs to; the clip is borrowed, not owned.
struct Cue {
    double at;
    const engine::PcmBuffer* clip;
};

/// Five seconds of a busy fight: music, a strike every 0.28 s with its hit on two enemies, and
/// the skills' own sounds on top.
struct Combo {
    // The cues point at values in this map. Adding entries to a std::map does not move the
    // existing ones, so those pointers hold, but a copied Combo would have cues pointing into the
    // original.
    std::map<std::string, engine::PcmBuffer> clips;
    std::vector<Cue> cues;
    Combo() {
        // Every name used by a cue below must be listed here: indexing the map with another name
        // would quietly add an empty clip.
        for (const char* n : {"music_battle", "punch", "sword", "enemy_hit", "skill2", "skill3",
                              "skill4", "player_hurt", "enemy_death"})
            clips[n] = shipped(n);
        // Eighteen strikes put the last at 17 * 0.28 = 4.76 s, within the five seconds mixed.
        // Punch and sword take turns in pairs, every third strike adds a hurt sound, and strikes
        // 4, 9 and 14 add a death.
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

// Counts samples at the limits of 16 bits. Both -32767 and -32768 count as negative full scale, as
// the range has one more value below zero than above.
int fullScale(const std::vector<int16_t>& out) {
    return static_cast<int>(
        std::count_if(out.begin(), out.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }));
}

TEST(SoftMixerTest, ABusyFightNeverReachesFullScale) {
    Combo combo;
    const size_t total = 5 * kRate;

    // What adding the voices with saturation (the sound device's own mixing) gives.
    std::vector<int32_t> sum(total, 0);
    // Adds one clip from a given sample on, cut off at the end of the buffer. A looping clip wraps
    // back to its first sample; any other stops when it runs out. The sums are 32 bits wide, so
    // overlapping voices do not overflow before the clamp.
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
    // Without this, the zero expected of the mixer could pass merely because the sounds were too
    // quiet to clip.
    EXPECT_GT(fullScale(saturated), 100) << "the fixture must be loud enough to clip a plain sum";
    ::testing::Test::RecordProperty("saturated_full_scale_samples", fullScale(saturated));

    // Mono, and in stereo with the cues spread across the picture.
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        engine::SoftMixer mixer(kRate, channels);
        mixer.play(combo.clips["music_battle"].samples.data(),
                   combo.clips["music_battle"].samples.size(), true);
        // Positions in the output count single samples, with left and right interleaved, so
        // lengths and cue times are all multiplied by the channel count.
        const size_t n = total * static_cast<size_t>(channels);
        const size_t block = kBlock * static_cast<size_t>(channels);
        std::vector<int16_t> out(n);
        size_t next = 0;
        for (size_t at = 0; at < n; at += block) {
            // Sounds start at the block they fall in, as they do on the device.
            for (; next < combo.cues.size() &&
                   combo.cues[next].at * kRate * channels < static_cast<double>(at + block);
                 ++next) {
                const int v = mixer.play(combo.cues[next].clip->samples.data(),
                                         combo.cues[next].clip->samples.size(), false);
                // Steps through five places, -0.8, -0.4, 0, 0.4 and 0.8. It is set before the next
                // mix, so the voice is never heard in the middle first.
                mixer.setPan(v, static_cast<float>(next % 5) * 0.4f - 0.8f);
            }
            // The last block is short: 220500 frames are 215 blocks of 1024 and 340 left over.
            mixer.mix(out.data() + at, static_cast<int>(std::min(block, n - at)));
        }
        EXPECT_EQ(fullScale(out), 0);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The limit works out at 29163 + 1, well inside 16 bits. The lower bound after it, about
        // half of full scale, keeps a nearly silent mix from passing.
        EXPECT_LE(peak, static_cast<int>(0.89f * 32768) + 1);
        EXPECT_GT(peak, 16000) << "still a full-bodied mix";
        ::testing::Test::RecordProperty(channels == 1 ? "mixed_peak" : "mixed_peak_stereo", peak);
    }
}

// A sine with a peak of 8000, about a quarter of full scale, quiet enough that the tests expect
// the headroom gain and no further limiting.
std::vector<int16_t> tone(size_t n) {
    std::vector<int16_t> t(n);
    for (size_t i = 0; i < n; ++i) t[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
    return t;
}

// What a quiet voice comes out as: the headroom gain, a moment (the limiter's look-ahead) late.
struct Through {
    // Must stay the first member: members are initialised in the order declared, and the two below
    // read from it. Taking the values from a default limiter keeps the expected samples in step
    // with its settings.
    engine::Limiter limiter{kRate};
    float gain = limiter.headroom();
    size_t late = static_cast<size_t>(limiter.lookAhead());
};

TEST(SoftMixerTest, AQuietSoundPassesAtTheHeadroomGainAndPausingKeepsItsPlace) {
    const Through through;
    const std::vector<int16_t> in = tone(4000);
    engine::SoftMixer mixer(kRate, 1);
    const int voice = mixer.play(in.data(), in.size(), false);
    std::vector<int16_t> out(1000);
    mixer.mix(out.data(), 1000);
    // Starts after the look-ahead, before which no input sample has come through. The tolerance of
    // 2 leaves room for rounding to whole samples.
    for (size_t i = through.late; i < out.size(); ++i)
        ASSERT_NEAR(out[i], in[i - through.late] * through.gain, 2) << i;

    mixer.setPaused(true);
    mixer.mix(out.data(), 1000);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
    mixer.setPaused(false);
    mixer.mix(out.data(), 1000);
    // 1000 samples were played before the pause, so output 100 matches input 1100 less the delay.
    // Had the paused block used up input, it would be 2100.
    EXPECT_NEAR(out[100], in[1100 - through.late] * through.gain, 2);

    mixer.mix(out.data(), 1000);
    mixer.mix(out.data(), 1000);  // 4000 samples played: the voice is done
    EXPECT_FALSE(mixer.playing(voice));
}

TEST(SoftMixerTest, AVoiceVolumeScalesOnlyThatVoiceAndANewPlayStartsAtFull) {
    const Through through;
    const std::vector<int16_t> in = tone(4000);
    engine::SoftMixer mixer(kRate, 1);
    const int music = mixer.play(in.data(), in.size(), true);
    mixer.setVolume(music, 0.25f);
    std::vector<int16_t> out(500);
    mixer.mix(out.data(), 500);
    for (size_t i = through.late; i < out.size(); ++i)
        ASSERT_NEAR(out[i], in[i - through.late] * through.gain * 0.25, 2) << i;
    mixer.stop(music);
    mixer.setVolume(music, 0.f);  // a stale voice id changes nothing
    const int effect = mixer.play(in.data(), in.size(), false);
    mixer.mix(out.data(), 500);
    // The look-ahead has to be at most 100 samples here, as the index is unsigned and would wrap
    // round below zero.
    EXPECT_NEAR(out[100], in[100 - through.late] * through.gain, 2);
    EXPECT_TRUE(mixer.playing(effect));
}

// On two channels a voice in the middle is full on both; towards a side the far channel fades
// (to nothing at the edge) while the near one stays full. A stale voice id changes nothing.
TEST(SoftMixerTest, EachVoiceSitsWhereItsPanPutsIt) {
    const Through through;
    const std::vector<int16_t> in = tone(2000);
    struct Row {
        float pan;
        double left, right;
    };
    // The far channel's share is the cosine of the pan's size times a quarter turn: 0.5 gives
    // about 0.71 and 0.75 about 0.38. A pan of 7 counts as 1, the right edge.
    const Row rows[] = {{0.f, 1, 1},
                        {1.f, 0, 1},
                        {-1.f, 1, 0},
                        {0.5f, std::cos(0.25 * M_PI), 1},
                        {-0.75f, 1, std::cos(0.375 * M_PI)},
                        {7.f, 0, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pan);
        engine::SoftMixer mixer(kRate, 2);
        const int voice = mixer.play(in.data(), in.size(), false);
        mixer.setPan(voice, r.pan);
        std::vector<int16_t> out(2 * 1000);
        mixer.mix(out.data(), static_cast<int>(out.size()));
        // Looks at every 37th frame; the left sample is at 2f and the right at 2f + 1.
        for (size_t f = through.late; f < 1000; f += 37) {
            const double expected = in[f - through.late] * through.gain;
            ASSERT_NEAR(out[2 * f], expected * r.left, 2) << f;
            ASSERT_NEAR(out[2 * f + 1], expected * r.right, 2) << f;
        }
        mixer.stop(voice);
        mixer.setPan(voice, 0.f);
    }
    // One channel: the pan is ignored.
    engine::SoftMixer mono(kRate, 1);
    // On two channels this pan would empty the left one, so a full-level sample shows that it had
    // no effect here.
    mono.setPan(mono.play(in.data(), in.size(), false), 1.f);
    std::vector<int16_t> out(1000);
    mono.mix(out.data(), 1000);
    EXPECT_NEAR(out[500], in[500 - through.late] * through.gain, 2);
}

}  // namespace
