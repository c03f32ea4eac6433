#include "engine/audio/SoundCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/audio/Synth.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {

constexpr const char* kSuffix = ".pcm";
// File layout: magic, sample rate, sample count, then the samples (16-bit, this machine's order).
constexpr char kMagic[8] = {'L', 'F', 'P', 'C', 'M', '1', '\n', '\0'};
struct Header {
    char magic[8];
    uint32_t sampleRate;
    uint32_t count;
};

}  // namespace

std::string SoundCache::keyFor(const nlohmann::json& recipe) {
    // dump() writes object keys sorted, so the same recipe always gives the same text.
    const uint64_t h = Fnv1a().add(synthBuildStamp()).add(recipe.dump()).value();
    return fmt::format("{:016x}", h);
}

std::string SoundCache::pathOf(const std::string& key) const {
    return fs::join(dir_, key + kSuffix);
}

bool SoundCache::load(const std::string& key, PcmBuffer& out) const {
    if (!enabled()) return false;
    auto bytes = fs::readText(pathOf(key));
    Header h{};
    if (!bytes || bytes->size() < sizeof h) return false;
    std::memcpy(&h, bytes->data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.sampleRate == 0 || h.count == 0 ||
        bytes->size() != sizeof h + size_t{h.count} * sizeof(int16_t))
        return false;
    out.sampleRate = static_cast<int>(h.sampleRate);
    out.samples.resize(h.count);
    std::memcpy(out.samples.data(), bytes->data() + sizeof h, h.count * sizeof(int16_t));
    return true;
}

void SoundCache::store(const std::string& key, const PcmBuffer& pcm) const {
    if (!enabled() || pcm.samples.empty()) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.sampleRate = static_cast<uint32_t>(pcm.sampleRate);
    h.count = static_cast<uint32_t>(pcm.samples.size());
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
        const std::string key = name.substr(0, name.size() - std::strlen(kSuffix));
        if (std::find(keep.begin(), keep.end(), key) == keep.end())
            fs::remove(fs::join(dir_, name));
    }
}

PcmBuffer makeClipSamples(const nlohmann::json& recipe, const SoundCache& cache,
                          std::string& error) {
    PcmBuffer pcm;
    const std::string key = cache.enabled() ? SoundCache::keyFor(recipe) : std::string();
    if (cache.enabled() && cache.load(key, pcm)) return pcm;
    if (!synthesize(recipe, pcm, error)) return {};
    cache.store(key, pcm);
    return pcm;
}

}  // namespace engine
