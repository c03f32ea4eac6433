#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Workers.h"

struct SDL_Surface;

namespace engine {

class SdlRasterCache;

/// Turns art files into pixels on the workers: SVG at any size, PNG at its own. Rasters wait
/// as surfaces until the sprite cache makes textures of them on the frame loop. Requests may
/// come before the window exists (the first screen's art is made while it opens). Used from one
/// thread at a time.
class SdlRasterizer {
public:
    explicit SdlRasterizer(Workers& workers);
    /// Waits for rasters still being made and frees those never taken.
    ~SdlRasterizer();
    SdlRasterizer(const SdlRasterizer&) = delete;
    SdlRasterizer& operator=(const SdlRasterizer&) = delete;

    /// Where rasters asked to be kept are kept between runs (from before the first request).
    void useDiskCache(std::shared_ptr<const SdlRasterCache> cache) { disk_ = std::move(cache); }
    /// Starts making path at width x height on the workers, unless that raster is already on its
    /// way or waiting. For SVG one side may be 0 (kept in proportion; with both given the picture
    /// is stretched to fill them); a PNG takes 0 x 0. Kept: read from the disk cache when it holds
    /// it, else made and written there (the first screen's art).
    void request(const std::string& path, bool svg, int width, int height, bool kept = false);
    /// Once the rasters to keep are asked for: the disk cache lets go of every other raster.
    void forgetOtherKept();
    /// That raster was asked for and not taken yet.
    [[nodiscard]] bool has(const std::string& path, int width, int height) const;
    /// It is made and can be taken without waiting.
    [[nodiscard]] bool ready(const std::string& path, int width, int height) const;
    /// Hands the raster over (the caller frees it), waiting for it if it is still being made
    /// (making it here if no worker has started). nullptr with error set when the file cannot be
    /// used, or when it was never asked for.
    [[nodiscard]] SDL_Surface* take(const std::string& path, int width, int height,
                                    std::string& error);
    /// Rasters asked for and not taken.
    [[nodiscard]] size_t waiting() const { return rasters_.size(); }
    /// Every raster asked for is made.
    [[nodiscard]] bool idle() const;

    /// Makes a raster now, on the calling thread (any thread). Rasters come as ARGB8888, the
    /// format the renderers blit fastest; one that covers every pixel comes as RGB888 (the
    /// window's own layout, copied row by row) and marked (blend mode none).
    [[nodiscard]] static SDL_Surface* rasterize(const std::string& path, bool svg, int width,
                                                int height, std::string& error);
    /// The same from the file's bytes.
    [[nodiscard]] static SDL_Surface* rasterizeBytes(std::string bytes, bool svg, int width,
                                                     int height, std::string& error);

    /// The raster was found to cover every pixel.
    [[nodiscard]] static bool opaque(SDL_Surface* surface);

private:
    struct Made {
        SDL_Surface* surface = nullptr;
        std::string error;
        std::string diskKey;  // of a raster kept on disk
    };
    [[nodiscard]] static std::string keyOf(const std::string& path, int width, int height);

    Workers& workers_;
    std::map<std::string, Task<Made>> rasters_;
    std::shared_ptr<const SdlRasterCache> disk_;
    std::vector<Task<Made>> kept_;  // asked to be kept, for forgetOtherKept
};

}  // namespace engine
