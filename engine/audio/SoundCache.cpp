#include "engine/audio/SoundCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {

constexpr const char* kSuffix = ".pcm";
// File layout: magic, sample rate, channel count, sample count, a checksum of the samples, then
// the samples (16-bit, this machine's order).
constexpr char kMagic[8] = {'L', 'F', 'P', 'C', 'M', '2', '\n', '\0'};
struct Header {
    char magic[8];
    uint32_t sampleRate;
    uint32_t channels;
    uint64_t count;
    uint64_t checksum;
};

// FNV-1a taken eight bytes at a time: a music loop of megabytes is summed in about a
// millisecond, and any changed or moved sample changes the sum.
uint64_t checksumOf(const int16_t* samples, size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples);
    const size_t n = count * sizeof(int16_t);
    uint64_t h = Fnv1a().value();
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x100000001b3ull;
    }
    for (; i < n; ++i) h = (h ^ bytes[i]) * 0x100000001b3ull;
    return h;
}

}  // namespace

std::string SoundCache::keyFor(const nlohmann::json& recipe) {
    // dump() writes object keys sorted, so the same recipe always gives the same text.
    const uint64_t h = Fnv1a().add(synthBuildStamp()).add(recipe.dump()).value();
    return fmt::format("{:016x}", h);
}

std::string SoundCache::pathOf(const std::string& key) const {
    return fs::join(dir_, key + kSuffix);
}

bool SoundCache::load(const std::string& key, const ClipShape& shape, PcmBuffer& out) const {
    if (!enabled() || shape.samples == 0) return false;
    // A regular file only, read no further than the shape needs: a link to a device or a huge
    // file costs nothing.
    const std::string path = pathOf(key);
    if (!fs::isRegularFile(path)) return false;
    const size_t size = sizeof(Header) + shape.samples * sizeof(int16_t);
    // The samples are read straight into their buffer: a clip is never held twice.
    struct Close {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Close> f(std::fopen(path.c_str(), "rb"));
    if (!f || std::fseek(f.get(), 0, SEEK_END) != 0 ||
        std::ftell(f.get()) != static_cast<long>(size) || std::fseek(f.get(), 0, SEEK_SET) != 0)
        return false;
    Header h{};
    if (std::fread(&h, sizeof h, 1, f.get()) != 1) return false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 ||
        static_cast<int64_t>(h.sampleRate) != shape.sampleRate ||
        static_cast<int64_t>(h.channels) != shape.channels || h.count != shape.samples)
        return false;
    std::vector<int16_t> samples(shape.samples);
    if (std::fread(samples.data(), sizeof(int16_t), samples.size(), f.get()) != samples.size())
        return false;
    if (checksumOf(samples.data(), samples.size()) != h.checksum) return false;
    out.sampleRate = shape.sampleRate;
    out.samples = std::move(samples);
    return true;
}

void SoundCache::store(const std::string& key, const PcmBuffer& pcm) const {
    if (!enabled() || pcm.samples.empty()) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.sampleRate = static_cast<uint32_t>(pcm.sampleRate);
    h.channels = 1;
    h.count = pcm.samples.size();
    h.checksum = checksumOf(pcm.samples.data(), pcm.samples.size());
    std::string bytes(sizeof h + pcm.samples.size() * sizeof(int16_t), '\0');
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, pcm.samples.data(), pcm.samples.size() * sizeof(int16_t));
    std::string error;
    if (!fs::makeDirectories(dir_, &error) || !fs::replaceFile(pathOf(key), bytes, &error))
        Log::warning(fmt::format("sounds are made again at every start: {}", error));
}

void SoundCache::prune(const std::vector<std::string>& keep) const {
    if (!enabled()) return;
    for (const std::string& name : fs::listFiles(dir_, kSuffix)) {
        // Cutting off the suffix gives back the key that pathOf() was given.
        const std::string key = name.substr(0, name.size() - std::strlen(kSuffix));
        if (std::find(keep.begin(), keep.end(), key) == keep.end())
            fs::remove(fs::join(dir_, name));
    }
}

ClipShape shapeOf(const nlohmann::json& recipe) {
    return {synthSampleRate(), 1, sampleCountOf(recipe)};
}

PcmBuffer makeClipSamples(const nlohmann::json& recipe, const SoundCache& cache,
                          std::string& error) {
    PcmBuffer pcm;
    const std::string key = cache.enabled() ? SoundCache::keyFor(recipe) : std::string();
    if (cache.enabled() && cache.load(key, shapeOf(recipe), pcm)) return pcm;
    if (!synthesize(recipe, pcm, error)) return {};
    cache.store(key, pcm);
    return pcm;
}

}  // namespace engine
