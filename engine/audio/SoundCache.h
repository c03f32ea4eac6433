#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/backend/AudioBackend.h"

namespace engine {

/// What the samples made from a recipe must be: a kept file is checked against it whole.
struct ClipShape {
    int sampleRate = 0;
    int channels = 1;
    size_t samples = 0;
};

/// Synthesized clips kept on disk between runs, one file per recipe, named by a hash of the
/// recipe and of the synthesizer build that made it. A second start reads the samples back
/// instead of making them again. Every call is safe on a worker. A file is taken only when it is
/// a regular file whose header matches the recipe (rate, channels, length) and whose samples
/// match the header's checksum; anything else reads as missing, so the clip is simply made again
/// (and the file replaced).
class SoundCache {
public:
    /// dir empty: no cache (nothing is read or written).
    explicit SoundCache(std::string dir) : dir_(std::move(dir)) {}

    [[nodiscard]] bool enabled() const { return !dir_.empty(); }
    /// The file name (without folder) for a recipe.
    [[nodiscard]] static std::string keyFor(const nlohmann::json& recipe);

    /// The samples kept for key, of that shape; false when there are none that fit.
    [[nodiscard]] bool load(const std::string& key, const ClipShape& shape, PcmBuffer& out) const;
    /// Keeps the samples under key. A failure only costs the next start some time: logged once.
    void store(const std::string& key, const PcmBuffer& pcm) const;
    /// Removes kept clips whose keys are not among keep (recipes that changed or went).
    void prune(const std::vector<std::string>& keep) const;

private:
    [[nodiscard]] std::string pathOf(const std::string& key) const;
    std::string dir_;
};

/// The shape the synthesizer gives a recipe; 0 samples for a bad recipe.
[[nodiscard]] ClipShape shapeOf(const nlohmann::json& recipe);

/// Makes a clip's samples: from the cache when it holds them, else by synthesis (then kept).
/// A bad recipe gives empty samples and sets error. Safe on a worker.
PcmBuffer makeClipSamples(const nlohmann::json& recipe, const SoundCache& cache,
                          std::string& error);

}  // namespace engine
