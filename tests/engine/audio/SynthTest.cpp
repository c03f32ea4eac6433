/*
 * Checks the synthesizer that turns a JSON recipe into 16-bit samples: repeatability, length,
 * loudness, edges, pitch and error messages. Most tests build a small recipe, pass it through
 * render and measure the samples with peakOf or frequencyOf, with expected values worked out from
 * the 44100 Hz rate. The error table calls synthesize directly, because render treats a failure as
 * a test failure. The last test applies the limits on loudness, length and distinctness to the
 * recipes the game ships.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/io/FileSystem.h"

namespace {

using nlohmann::json;

// Only for recipes that should succeed. A failure is recorded without stopping the test, and the
// buffer is returned as synthesize left it.
engine::PcmBuffer render(const json& recipe) {
    engine::PcmBuffer out;
    std::string error;
    EXPECT_TRUE(engine::synthesize(recipe, out, error)) << error;
    return out;
}

// Works in int, where the magnitude of -32768 fits. An empty buffer gives 0.
int peakOf(const engine::PcmBuffer& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Upward zero crossings per second: the frequency of a plain tone.
double frequencyOf(const engine::PcmBuffer& pcm, size_t from, size_t to) {
    // The window must lie inside the buffer and must not be empty. Its length sets the resolution:
    // over 44100 samples one crossing counts as 1 Hz, over 4410 samples as 10 Hz.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (pcm.samples[i - 1] < 0 && pcm.samples[i] >= 0) ++crossings;
    return crossings * static_cast<double>(pcm.sampleRate) / (to - from);
}

// Mixes noise in both a layer and a track with swept, vibrating and filtered waves, so
// repeatability is tested across many features at once. In the notes, the number after the colon
// is the length in beats, R is a rest and the number after @ is the velocity.
const json kNoisyRecipe = json::parse(R"({
  "duration": 0.3, "volume": 0.7,
  "layers": [
    {"wave": "noise", "freq": 800, "freqEnd": 100, "decay": 0.2, "sustain": 0, "lowpass": 3000},
    {"wave": "saw", "freq": 220, "freqEnd": 440, "sweep": "linear", "vibrato": {"rate": 6, "depth": 0.5}},
    {"wave": "square", "freq": 330, "duty": 0.25, "start": 0.1, "highpass": 200}
  ],
  "tempo": 240,
  "tracks": [{"wave": "noise", "gain": 0.5, "notes": "G9:0.25 R:0.25 G9:0.25@0.5"}]
})");

TEST(SynthTest, SameRecipeGivesSameSamplesAndSeedChangesNoise) {
    engine::PcmBuffer a = render(kNoisyRecipe);
    // A second, separate call: noise state carried over from the first would make the two differ.
    engine::PcmBuffer b = render(kNoisyRecipe);
    ASSERT_FALSE(a.samples.empty());
    EXPECT_EQ(a.samples, b.samples);

    json reseeded = kNoisyRecipe;
    reseeded["seed"] = 7;
    // The recipe has no seed of its own, so this compares the default seed with 7.
    EXPECT_NE(render(reseeded).samples, a.samples);
}

TEST(SynthTest, LengthFollowsDurationOrNotes) {
    // In nlohmann::json a brace list made up only of pairs that start with a string becomes an
    // object. The extra braces round the layer are what make layers an array of one.
    json layers = {{"duration", 0.25}, {"layers", {{{"wave", "sine"}, {"freq", 440}}}}};
    EXPECT_EQ(render(layers).samples.size(), 11025u);
    EXPECT_EQ(render(layers).sampleRate, 44100);

    // Two beats at 120 bpm: a loop lasts exactly 1 s; a one-shot rings on for the release.
    json notes = {{"tempo", 120},
                  {"loop", true},
                  {"tracks", {{{"wave", "sine"}, {"release", 0.25}, {"notes", "C4 D4"}}}}};
    EXPECT_EQ(render(notes).samples.size(), 44100u);
    notes["loop"] = false;
    // The last note starts at 0.5 s and sounds for 0.9 of its half-second beat, to sample 41895.
    // The release of 0.25 s adds 11025, for 52920 in all.
    EXPECT_EQ(render(notes).samples.size(), 44100u - 2205u + 11025u);  // gate 0.9, then release
}

TEST(SynthTest, PeakSitsAtVolumeHoweverLoudTheLayers) {
    json loud = {{"duration", 0.2}, {"volume", 0.5}, {"layers", json::array()}};
    for (int i = 0; i < 10; ++i)
        loud["layers"].push_back({{"wave", "square"}, {"freq", 100 + 37 * i}, {"gain", 4}});
    // Ten square waves at gain 4 add up far beyond full scale, yet the peak has to land on the
    // volume, here 16383.5 give or take one.
    EXPECT_NEAR(peakOf(render(loud)), 0.5 * 32767, 1);

    loud["volume"] = 1;
    // At full volume the magnitude must still fit: a sample of -32768 would measure 32768 and
    // fail.
    EXPECT_LE(peakOf(render(loud)), 32767);
}

TEST(SynthTest, OneShotsFadeAtBothEndsWhileLoopsWrapTheirTail) {
    // A constant tone that would start and stop at full level without the fades.
    json tone = {{"duration", 0.1},
                 {"layers", {{{"wave", "square"}, {"freq", 50}, {"attack", 0}, {"release", 0}}}}};
    engine::PcmBuffer pcm = render(tone);
    const int peak = peakOf(pcm);
    EXPECT_EQ(pcm.samples.front(), 0);
    EXPECT_EQ(pcm.samples.back(), 0);
    // The fades span about 2 ms, 88 samples, and must stay under a straight ramp: at k = 44 no
    // more than half the peak. The extra 1 allows for the integer division and rounding.
    for (size_t k = 0; k < 88; ++k) {
        EXPECT_LE(std::abs(pcm.samples[k]), peak * k / 88 + 1) << k;
        EXPECT_LE(std::abs(pcm.samples[pcm.samples.size() - 1 - k]), peak * k / 88 + 1) << k;
    }

    // The last note of a loop rings past the end; its tail must come back in at the start.
    json loop = {{"tempo", 120},
                 {"loop", true},
                 {"tracks", {{{"wave", "sine"}, {"release", 0.3}, {"notes", "R:1 A4:1"}}}}};
    // The note starts at 0.5 s, is held to 0.95 s and releases until 1.25 s, so the last quarter
    // second falls past the 1 s loop and belongs at its start.
    engine::PcmBuffer looped = render(loop);
    ASSERT_EQ(looped.samples.size(), 44100u);
    // Two neighbouring samples are added because a sine may cross zero at one of them.
    EXPECT_GT(std::abs(looped.samples[441]) + std::abs(looped.samples[442]), 0);
    loop["loop"] = false;
    // Without the loop nothing is wrapped round, and the first half second is only the rest.
    EXPECT_EQ(render(loop).samples[441], 0);
}

TEST(SynthTest, NotesAndLayersSoundAtTheirPitch) {
    const std::map<std::string, double> pitches = {
        {"A4", 440.0}, {"C4", 261.63}, {"F#3", 185.0}, {"Bb5", 932.33}, {"A2", 110.0}};
    for (const auto& [name, hz] : pitches) {
        // One beat at tempo 60 lasts 1 s, and gate 1 holds the note for all of it, so the tone
        // fills the window measured below.
        json recipe = {{"tempo", 60},
                       {"tracks", {{{"wave", "sine"}, {"gate", 1}, {"notes", name + ":1"}}}}};
        engine::PcmBuffer pcm = render(recipe);
        // The allowance is 1 percent plus 1 Hz. Neighbouring semitones are about 6 percent apart,
        // so a note off by one fails: A2 may miss by 2.1 Hz, while the next semitone is 6.5 Hz
        // away.
        EXPECT_NEAR(frequencyOf(pcm, 0, 44100), hz, hz * 0.01 + 1) << name;
    }
    json sweep = {
        {"duration", 1},
        {"layers", {{{"wave", "triangle"}, {"freq", 200}, {"freqEnd", 800}, {"release", 0}}}}};
    // From 200 to 800 Hz is two octaves in one second. The two windows below last 0.1 s each, so a
    // single crossing is worth 10 Hz and the tolerances are wide.
    engine::PcmBuffer pcm = render(sweep);
    EXPECT_NEAR(frequencyOf(pcm, 0, 4410), 215, 25);       // 2^(0.05*2) * 200 mid-window
    EXPECT_NEAR(frequencyOf(pcm, 39690, 44100), 745, 40);  // near the end of the sweep
}

TEST(SynthTest, BadRecipesFailWithTheFieldNamed) {
    // Each pair holds a recipe and a part of the message it must give. Misspelt names such as
    // lenght, sqare and frq are deliberate and must stay. Array positions in messages count from
    // 0, note tokens from 1: H4 is token 2. The 192.0 s comes from 64 beats of 3 s at tempo 20. In
    // the last case the notes are short, 0.015 s each, but 100 of them ring for 30 s and overlap.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"([1, 2])", "recipe: expected an object"},
        {R"({"duration": 0.2})", "recipe: needs layers or tracks"},
        {R"({"layers": [{"wave": "sine", "freq": 440}]})", "duration: missing"},
        {R"({"duration": -1, "layers": [{"wave": "sine", "freq": 440}]})", "duration: must be"},
        {R"({"duration": 31, "layers": [{"wave": "sine", "freq": 440}]})", "duration: must be"},
        {R"({"duration": "long", "layers": [{"wave": "sine", "freq": 440}]})",
         "duration: expected a number"},
        {R"({"duration": 0.2, "volume": 2, "layers": [{"wave": "sine", "freq": 440}]})",
         "volume: must be"},
        {R"({"duration": 0.2, "loop": 1, "layers": [{"wave": "sine", "freq": 440}]})",
         "loop: expected true or false"},
        {R"({"duration": 0.2, "lenght": 1, "layers": [{"wave": "sine", "freq": 440}]})",
         "lenght: unknown field"},
        {R"({"duration": 0.2, "layers": []})", "layers: expected a non-empty array"},
        {R"({"duration": 0.2, "layers": {"wave": "sine"}})", "layers: expected a non-empty array"},
        {R"({"duration": 0.2, "layers": [{"freq": 440}]})", "layers[0].wave: missing"},
        {R"({"duration": 0.2, "layers": [{"wave": "sqare", "freq": 440}]})",
         "layers[0].wave: unknown wave 'sqare'"},
        {R"({"duration": 0.2, "layers": [{"wave": 3, "freq": 440}]})",
         "layers[0].wave: expected a string"},
        {R"({"duration": 0.2, "layers": [{"wave": "noise"}, {"wave": "sine"}]})",
         "layers[1].freq: missing"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": "440"}]})",
         "layers[0].freq: expected a number"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 0}]})",
         "layers[0].freq: must be"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "frq": 440}]})",
         "layers[0].frq: unknown field"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 440, "gain": -1}]})",
         "layers[0].gain: must be"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 440, "start": 0.5}]})",
         "layers[0].start: 0.5 s is past the end"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 440, "sweep": "log"}]})",
         "layers[0].sweep"},
        {R"({"duration": 0.2, "layers": [{"wave": "noise", "freqEnd": 440}]})",
         "layers[0].freqEnd: needs freq"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 440, "vibrato": {"rate": 5}}]})",
         "layers[0].vibrato.depth: missing"},
        {R"({"duration": 0.2, "layers": [{"wave": "sine", "freq": 440, "vibrato": 5}]})",
         "layers[0].vibrato: expected an object"},
        {R"({"tracks": [{"wave": "sine", "notes": "C4"}]})", "tempo: missing"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine"}]})", "tracks[0].notes: missing"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": 5}]})",
         "tracks[0].notes: expected a string or an array of strings"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": "  | "}]})",
         "tracks[0].notes: no notes"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": "C4 H4"}]})",
         "tracks[0].notes: bad note 'H4' (token 2)"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": ["C4", "D4:0"]}]})",
         "tracks[0].notes[1]: bad note 'D4:0'"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": "C4@2"}]})", "velocity"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": "C4+"}]})", "bad note 'C4+'"},
        {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": "C4", "repeat": 1.5}]})",
         "tracks[0].repeat: expected a whole number"},
        {R"({"tempo": 20, "tracks": [{"wave": "sine", "notes": "C4:64"}]})",
         "tracks: the notes last 192.0 s"},
        {R"({"tempo": 400, "duration": 30,
             "tracks": [{"wave": "sine", "release": 30, "repeat": 100, "notes": "C4:0.1"}]})",
         "recipe: too much sound at once"},
    };
    for (const auto& [text, expected] : cases) {
        engine::PcmBuffer out;
        // Filled beforehand so that the check for emptiness shows that a failed call clears old
        // samples rather than leaving them.
        out.samples.assign(10, 1);
        std::string error;
        // Starts as true, so a call that throws before assigning also fails the next check.
        bool ok = true;
        EXPECT_NO_THROW(ok = engine::synthesize(json::parse(text), out, error)) << text;
        EXPECT_FALSE(ok) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << "\n  got: " << error;
        EXPECT_TRUE(out.samples.empty()) << text;
    }

    json many = {{"duration", 0.1}, {"layers", json::array()}};
    // 65 layers are one more than the limit, and each is valid by itself, so only their number can
    // be refused.
    for (int i = 0; i < 65; ++i) many["layers"].push_back({{"wave", "sine"}, {"freq", 440}});
    engine::PcmBuffer out;
    std::string error;
    EXPECT_FALSE(engine::synthesize(many, out, error));
    EXPECT_EQ(error, "layers: more than 64 entries");
}

// A sound added to the folder is tested without being listed here; the list of names further down
// only makes sure that certain ones exist.
TEST(SynthTest, EveryShippedRecipeRendersAudiblyAndDistinctly) {
    const std::string dir = engine::fs::join(LF_CONTENT_DIR, "sounds");
    std::map<std::string, engine::PcmBuffer> clips;
    for (const std::string& file : engine::fs::listFiles(dir, ".json")) {
        SCOPED_TRACE(file);
        auto text = engine::fs::readText(engine::fs::join(dir, file));
        ASSERT_TRUE(text);
        // With exceptions turned off, broken JSON comes back as a discarded value, so the failure
        // is reported under the file's name.
        json recipe = json::parse(*text, nullptr, false);
        ASSERT_FALSE(recipe.is_discarded());
        engine::PcmBuffer pcm;
        std::string error;
        ASSERT_TRUE(engine::synthesize(recipe, pcm, error)) << error;
        const int peak = peakOf(pcm);
        EXPECT_GT(peak, 3000);
        // Staying below the largest sample value shows that the shipped sound never touches full
        // scale.
        EXPECT_LT(peak, 32767);
        // Drops the five characters of .json, leaving the bare name that the checks below look up.
        clips[file.substr(0, file.size() - 5)] = pcm;
    }

    for (const char* name : {"win",        "pickup_gem",     "enemy_death",    "punch",
                             "sword",      "shuriken_throw", "skill2",         "skill3",
                             "skill4",     "inapp_success",  "player_hurt",    "button_click",
                             "enemy_hit",  "gun_shot",       "bullet_explode", "boss_attack",
                             "boss_skill", "boss_bullet",    "boss_death",     "level_up",
                             "music_home", "music_battle"})
        EXPECT_EQ(clips.count(name), 1u) << name;
    for (const char* music : {"music_home", "music_battle"}) {
        // Already reported as missing above. Indexing the map would insert an empty clip, which
        // would then be counted in the comparison at the end.
        if (!clips.count(music)) continue;
        EXPECT_GE(clips[music].seconds(), 16.f) << music;
        EXPECT_LE(clips[music].seconds(), 24.f) << music;
    }
    for (const auto& [name, pcm] : clips) {
        // rfind with position 0 can match only at the very start, so this tests for the prefix.
        const bool music = name.rfind("music_", 0) == 0;
        EXPECT_TRUE(music || pcm.seconds() <= 3.f) << name << " is long for an effect";
    }

    // Equal sample vectors collapse into one entry, so a recipe copied under a second name makes
    // the set smaller than the map.
    std::set<std::vector<int16_t>> distinct;
    for (const auto& entry : clips) distinct.insert(entry.second.samples);
    EXPECT_EQ(distinct.size(), clips.size());
}

}  // namespace
