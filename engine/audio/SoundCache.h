#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/backend/AudioBackend.h"

namespace engine {

/// Synthesized clips kept on disk between runs, one file per recipe, named by a hash of the
/// recipe and of the synthesizer build that made it. A second start reads the samples back
/// instead of making them again. Every call is safe on a worker; a damaged or short file reads
/// as missing, so the clip is simply made again.
class SoundCache {
public:
    /// dir empty: no cache (nothing is read or written).
    explicit SoundCache(std::string dir) : dir_(std::move(dir)) {}

    [[nodiscard]] bool enabled() const { return !dir_.empty(); }
    /// The file name (without folder) for a recipe.
    [[nodiscard]] static std::string keyFor(const nlohmann::json& recipe);

    /// The samples kept for key; false when there are none (or they cannot be read).
    [[nodiscard]] bool load(const std::string& key, PcmBuffer& out) const;
    /// Keeps the samples under key. A failure only costs the next start some time: logged once.
    void store(const std::string& key, const PcmBuffer& pcm) const;
    /// Removes kept clips whose keys are not among keep (recipes that changed or went).
    void prune(const std::vector<std::string>& keep) const;

private:
    [[nodiscard]] std::string pathOf(const std::string& key) const;
    std::string dir_;
};

/// Makes a clip's samples: from the cache when it holds them, else by synthesis (then kept).
/// A bad recipe gives empty samples and sets error. Safe on a worker.
PcmBuffer makeClipSamples(const nlohmann::json& recipe, const SoundCache& cache,
                          std::string& error);

}  // namespace engine
