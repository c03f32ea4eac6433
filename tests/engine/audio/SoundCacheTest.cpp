/*
 * Checks that a recipe's samples are synthesized once, kept on disk as a .pcm file named by the
 * recipe's key, and read back only while that file still fits. Requests go through
 * engine::makeClipSamples, which uses the cache it is given, while direct calls to load, store and
 * prune plant files or look at them without making sound. A stored file has to match the shape the
 * recipe calls for and its own checksum, otherwise it is made again and replaced.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "engine/io/FileSystem.h"
#include "support/TempDir.h"

namespace {

using engine::PcmBuffer;
using engine::SoundCache;
using nlohmann::json;

const json kBeep = json::parse(R"({"duration": 0.05, "layers": [{"wave": "sine", "freq": 440}]})");

// Expects the recipe to be good. The check is not fatal, so on an error the buffer is still
// returned and the caller's own checks run.
PcmBuffer make(const json& recipe, const SoundCache& cache) {
    std::string error;
    PcmBuffer pcm = engine::makeClipSamples(recipe, cache, error);
    EXPECT_TRUE(error.empty()) << error;
    return pcm;
}

// Counts regular files directly inside the folder, adding 1 for each true result. The iterator
// throws if the folder does not exist.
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

    // What is kept is what is given back: plant other samples of the same shape under the same
    // key to prove the second request reads instead of synthesizing.
    PcmBuffer planted = made;
    planted.samples[7] = 1234;
    // Storing through the cache gives the altered samples a matching header, so the file is valid
    // and only its content tells reading from synthesizing.
    cache.store(SoundCache::keyFor(kBeep), planted);
    PcmBuffer again = make(kBeep, cache);
    EXPECT_EQ(again.sampleRate, made.sampleRate);
    EXPECT_EQ(again.samples, planted.samples);

    // Without a folder nothing is kept: the samples are simply made.
    EXPECT_EQ(make(kBeep, SoundCache("")).samples, made.samples);
}

// Header layout: magic (8 bytes), rate, channels (4 each), count, checksum (8 each), samples.
constexpr size_t kHeader = 32;

TEST(SoundCache, AFileThatDoesNotMatchItsRecipeOrItsChecksumIsMadeAgainAndReplaced) {
    testsupport::TempDir dir;
    SoundCache cache(dir.path());
    const PcmBuffer good = make(kBeep, cache);
    const std::string key = SoundCache::keyFor(kBeep);
    const std::string file = dir.file(key + ".pcm");
    const std::string kept = *engine::fs::readText(file);
    ASSERT_EQ(kept.size(), kHeader + good.samples.size() * 2);
    // Copies the good file and overwrites n bytes at the given offset: 8 is the rate, 12 the
    // channels, 16 the sample count.
    auto patched = [&](size_t at, const void* bytes, size_t n) {
        std::string s = kept;
        std::memcpy(s.data() + at, bytes, n);
        return s;
    };
    const uint32_t otherRate = 8000, twoChannels = 2;
    const uint64_t half = good.samples.size() / 2;
    // Cut to half its samples and its header to match: consistent, but not what the recipe makes.
    std::string halved = patched(16, &half, 8).substr(0, kHeader + half * 2);
    std::string flipped = kept;
    // Byte 101 of the sample data belongs to sample 50. The size and header stay right, so only
    // the checksum can reveal the change.
    flipped[kHeader + 101] = static_cast<char>(flipped[kHeader + 101] ^ 0x40);
    struct Case {
        const char* what;
        std::string bytes;  // empty: see below
    };
    const Case cases[] = {
        {"empty", ""},
        {"the old layout", "LFPCM1\n" + std::string(40, 'x')},
        {"another sample rate", patched(8, &otherRate, 4)},
        {"two channels", patched(12, &twoChannels, 4)},
        {"half the samples", halved},
        {"a flipped sample", flipped},
        {"one sample short", kept.substr(0, kept.size() - 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::fs::writeText(file, c.bytes);
        PcmBuffer read;
        // Load is tried before make, because make puts the good file back and would hide the
        // refusal. That also lets the next case start from an intact file.
        EXPECT_FALSE(cache.load(key, engine::shapeOf(kBeep), read));
        EXPECT_EQ(make(kBeep, cache).samples, good.samples);
        EXPECT_EQ(*engine::fs::readText(file), kept) << "made again and kept";
    }

    // Only a regular file is read: a link to an endless device is no sound.
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/zero", file);
    PcmBuffer read;
    EXPECT_FALSE(cache.load(key, engine::shapeOf(kBeep), read));
    EXPECT_EQ(make(kBeep, cache).samples, good.samples);
    // symlink_status looks at the entry itself instead of following it, so a link left in place
    // would fail here.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)))
        << "replaced by a file of its own";
}

TEST(SoundCache, KeysFollowTheRecipeNotItsSpellingAndPruneKeepsOnlyCurrentOnes) {
    // Same fields and values as kBeep in another order; nlohmann::json sorts object keys, so both
    // parse to equal objects.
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
    // The list names the keys to keep: the plain beep goes, the louder one stays.
    cache.prune({SoundCache::keyFor(louder)});
    PcmBuffer read;
    EXPECT_FALSE(cache.load(SoundCache::keyFor(kBeep), engine::shapeOf(kBeep), read));
    EXPECT_TRUE(cache.load(SoundCache::keyFor(louder), engine::shapeOf(louder), read));
    EXPECT_TRUE(std::filesystem::exists(dir.file("notes.txt")));
}

TEST(SoundCache, ABadRecipeGivesNoSamplesAndKeepsNothing) {
    testsupport::TempDir dir;
    SoundCache cache(dir.path());
    std::string error;
    // The recipe has a duration but no layers to make sound from.
    PcmBuffer pcm = engine::makeClipSamples(json::parse(R"({"duration": 1})"), cache, error);
    EXPECT_TRUE(pcm.samples.empty());
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(filesIn(dir.path()), 0u);
}

}  // namespace
