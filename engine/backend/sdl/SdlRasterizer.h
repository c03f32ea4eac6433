#pragma once

#include <map>
#include <memory>
#include <set>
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
    /// Asks for what the last start's first frame drew (the list kept with the disk cache), before
    /// anything else: its rasters are read from disk while the content is still being read.
    void askForLastFirstScreen();
    /// Once the first screen's rasters are asked for: those the list named and this start does
    /// not ask for are let go.
    void forgetOtherKept();
    /// A line of text the first frame draws, kept on disk under key: the raster read ahead from
    /// there (the caller frees it), or nullptr. Frame loop only.
    [[nodiscard]] SDL_Surface* takeText(const std::string& key);
    /// Keeps a line of text the first frame drew under key: written to disk on a worker unless
    /// it came from there (takes the raster over).
    void keepText(const std::string& key, SDL_Surface* raster);
    /// After the first frame: writes down what it drew for the next start, and lets the disk
    /// cache drop every other raster. The text read ahead and never drawn is freed.
    void firstFrameDrawn();
    /// That raster was asked for and not taken yet.
    [[nodiscard]] bool has(const std::string& path, int width, int height) const;
    /// It is made and can be taken without waiting.
    [[nodiscard]] bool ready(const std::string& path, int width, int height) const;
    /// Hands the raster over (the caller frees it), waiting for it if it is still being made
    /// (making it here if no worker has started). nullptr with error set when the file cannot be
    /// used, or when it was never asked for.
    [[nodiscard]] SDL_Surface* take(const std::string& path, int width, int height,
                                    std::string& error);
    /// Frees a raster that was taken: until the first frame is drawn on a worker (handing a
    /// screen's worth of pixels back to the system takes the frame loop a millisecond), then at
    /// once.
    void release(SDL_Surface* raster);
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
    /// Frees a raster once it is made, without waiting for it.
    void discard(Task<Made> task);

    Workers& workers_;
    std::map<std::string, Task<Made>> rasters_;
    std::shared_ptr<const SdlRasterCache> disk_;
    // The first screen: its sprites as asked for, the list's too until this start has asked.
    struct Kept {
        std::string path;
        bool svg = true;
        int width = 0, height = 0;
        Task<Made> task;
    };
    std::vector<Kept> kept_;
    std::vector<std::string> askedByList_;  // keyOf, asked because the last list named them
    std::set<std::string> askedThisStart_;  // keyOf, asked to be kept by this start
    bool readingList_ = false;
    std::map<std::string, Task<Made>> texts_;  // read ahead, by key
    std::vector<std::string> keptTexts_;       // drawn by the first frame
    bool firstFrameDone_ = false;
};

}  // namespace engine
