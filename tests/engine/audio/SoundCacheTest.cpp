/*
 * Checks that synthesized samples are kept on disk under a key made from their recipe and read
 * back on the next request. Most tests go through makeClipSamples, which reads a usable stored
 * file or else synthesizes and stores a new one, then use load, store and prune directly to see or
 * change what is on disk. A temporary folder per test keeps the entries of one from answering
 * another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "support/TempDir.h"

namespace {

using engine::PcmBuffer;
using engine::SoundCache;
using nlohmann::json;

const json kBeep = json::parse(R"({"duration": 0.05, "layers": [{"wave": "sine", "freq": 440}]})");

PcmBuffer make(const json& recipe, const SoundCache& cache) {
    std::string error;
    PcmBuffer pcm = engine::makeClipSamples(recipe, cache, error);
    EXPECT_TRUE(error.empty()) << error;
    return pcm;
}

// Looks at the top level only. The iterator throws if the folder does not exist, so a count also
// shows that it was created.
size_t filesIn(const std::string& dir) {
    size_t n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) n += e.is_regular_file();
    return n;
}

TEST(SoundCache, TheSecondRequestReadsWhatTheFirstMadeAndKept) {
    testsupport::TempDir dir;
    SoundCache cache(dir.file("sounds"));
    PcmBuffer made = make(kBeep, cache);
    ASSERT_FALSE(made.samples.empty());
    EXPECT_EQ(filesIn(dir.file("sounds")), 1u);

    // What is kept is what is given back: plant other samples under the same key to prove the
    // second request reads instead of synthesizing.
    PcmBuffer planted;
    // Unlike anything the recipe yields: 0.05 s at 44100 Hz would be 2205 samples, not three.
    planted.sampleRate = 22050;
    planted.samples = {1, -2, 3};
    cache.store(SoundCache::keyFor(kBeep), planted);
    PcmBuffer again = make(kBeep, cache);
    EXPECT_EQ(again.sampleRate, 22050);
    EXPECT_EQ(again.samples, planted.samples);

    // Without a folder nothing is kept: the samples are simply made.
    EXPECT_EQ(make(kBeep, SoundCache("")).samples, made.samples);
}

TEST(SoundCache, ADamagedFileIsMadeAgainAndReplaced) {
    testsupport::TempDir dir;
    SoundCache cache(dir.path());
    const PcmBuffer good = make(kBeep, cache);
    const std::string file = dir.file(SoundCache::keyFor(kBeep) + ".pcm");
    // An empty file, one that stops after its first line, and one that is long enough but starts
    // wrongly.
    for (const std::string& damage :
         {std::string(), std::string("LFPCM1\n"), std::string(40, 'x')}) {
        dir.write(SoundCache::keyFor(kBeep) + ".pcm", damage);
        PcmBuffer read;
        EXPECT_FALSE(cache.load(SoundCache::keyFor(kBeep), read)) << damage.size();
        // This request synthesizes again and stores the result, which is why the load after it
        // succeeds.
        EXPECT_EQ(make(kBeep, cache).samples, good.samples);
        EXPECT_TRUE(cache.load(SoundCache::keyFor(kBeep), read));
    }
    // Cut short: the length no longer matches the header.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
    // The loop's last pass left a complete file, so the two bytes cut off, one 16-bit sample, are
    // its only damage.
    PcmBuffer read;
    EXPECT_FALSE(cache.load(SoundCache::keyFor(kBeep), read));
}

TEST(SoundCache, KeysFollowTheRecipeNotItsSpellingAndPruneKeepsOnlyCurrentOnes) {
    // nlohmann::json keeps object fields sorted by name, so the written order is already gone once
    // the text is parsed.
    const json reordered =
        json::parse(R"({"layers": [{"freq": 440, "wave": "sine"}], "duration": 0.05})");
    json louder = kBeep;
    louder["volume"] = 0.9;
    EXPECT_EQ(SoundCache::keyFor(kBeep), SoundCache::keyFor(reordered));
    EXPECT_NE(SoundCache::keyFor(kBeep), SoundCache::keyFor(louder));

    testsupport::TempDir dir;
    SoundCache cache(dir.path());
    make(kBeep, cache);
    make(louder, cache);
    dir.write("notes.txt", "not ours to remove");
    // The list names the keys to keep. The beep's entry goes because it is not listed, while a
    // file that is no cache entry stays.
    cache.prune({SoundCache::keyFor(louder)});
    PcmBuffer read;
    EXPECT_FALSE(cache.load(SoundCache::keyFor(kBeep), read));
    EXPECT_TRUE(cache.load(SoundCache::keyFor(louder), read));
    EXPECT_TRUE(std::filesystem::exists(dir.file("notes.txt")));
}

// The recipe has neither layers nor tracks. A stored empty result would be found by later requests
// in place of the error.
TEST(SoundCache, ABadRecipeGivesNoSamplesAndKeepsNothing) {
    testsupport::TempDir dir;
    SoundCache cache(dir.path());
    std::string error;
    PcmBuffer pcm = engine::makeClipSamples(json::parse(R"({"duration": 1})"), cache, error);
    EXPECT_TRUE(pcm.samples.empty());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

}  // namespace
