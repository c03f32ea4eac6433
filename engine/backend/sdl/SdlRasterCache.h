#pragma once

#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

/// Rasters kept on disk between runs, beside the saves: the first screen's art, so that a start
/// shows its first frame without rasterizing it. One file per raster, named by a hash of the
/// art's bytes, the size asked for and the raster layout; its header repeats that key with the
/// raster's size and format and a checksum of its pixels. A file that is not a regular file, is
/// short, names another key or fails its checksum reads as missing, and the raster is made and
/// written again. Every call is safe on a worker; a failure to write only costs the next start
/// the time to rasterize.
class SdlRasterCache {
public:
    /// dir empty: nothing is read or written.
    explicit SdlRasterCache(std::string dir) : dir_(std::move(dir)) {}

    [[nodiscard]] bool enabled() const { return !dir_.empty(); }
    /// The key of the raster of art (the file's bytes) asked for at width x height.
    [[nodiscard]] static std::string keyFor(const std::string& art, int width, int height);
    /// The raster kept under key (the caller frees it), or nullptr.
    [[nodiscard]] SDL_Surface* load(const std::string& key) const;
    /// Keeps the raster (ARGB8888 or RGB888) under key.
    void store(const std::string& key, SDL_Surface* raster) const;
    /// Removes kept rasters whose keys are not among keep.
    void prune(const std::vector<std::string>& keep) const;

private:
    [[nodiscard]] std::string pathOf(const std::string& key) const;
    std::string dir_;
};

}  // namespace engine
