#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlTextureLru.h"

struct SDL_Renderer;

namespace engine {

struct SpriteAsset;

class SdlRasterizer;

/// Sprite textures rasterized at the size they are drawn. SVG art is rendered again only when it is
/// drawn meaningfully larger than any cached copy, or far smaller (no mipmaps to shrink it well).
/// Art drawn at about its own size is rasterized at exactly that size: 1:1 is sharpest and
/// cheapest. Rasters are made on the workers: asked for ahead (prepare: a screen about to show),
/// or when art needs a new size, which is then drawn from the copy it has until the new one is
/// made. Only art never seen before is made on the frame; large art then shows from a third-size
/// raster first. A frame takes at most one large replacement raster.
class SdlSpriteCache {
public:
    /// The rasterizer must outlive the cache.
    SdlSpriteCache(SDL_Renderer* renderer, SdlRasterizer& rasterizer, size_t budgetBytes);

    /// A texture for drawing the whole sprite at about pixelW x pixelH, or nullptr when the file
    /// cannot be used (logged once per file). Valid until the next call.
    [[nodiscard]] const SdlTextureLru::Item* texture(const SpriteAsset& sprite, float pixelW,
                                                     float pixelH);
    /// Starts making the raster for drawing the sprite at about pixelW x pixelH on the workers
    /// (large art only with largeToo).
    void prepare(const SpriteAsset& sprite, float pixelW, float pixelH, bool largeToo = true);
    /// The same without a cache (before the window opens), for a renderer whose largest texture
    /// side is maxTexturePx; kept: the raster is also kept on disk (the first screen's art).
    static void prepare(SdlRasterizer& rasterizer, const SpriteAsset& sprite, float pixelW,
                        float pixelH, bool kept = false, int maxTexturePx = kDefaultMaxTexturePx);
    /// Every raster asked for ahead is made.
    [[nodiscard]] bool prepared() const;
    /// The sprite is drawn this frame: small art not cached starts now on the workers, so the
    /// frame's new art is made side by side rather than one after the other.
    void expect(const SpriteAsset& sprite, float pixelW, float pixelH);

    /// Starts a frame: one more large raster may be made. Also destroys the textures evicted
    /// during the last frame, and large ones no screen has drawn for a while (the last screen's
    /// backdrop: the cache holds what this screen needs, not every screen seen). A raster asked
    /// for ahead that is made becomes a texture now (one a frame), before its screen shows.
    void beginFrame();
    /// Drops every texture (the renderer lost them).
    void clear() { textures_.clear(); }

    /// Smallest raster size of the bucket ladder that is at least px, clamped to maxPx.
    [[nodiscard]] static int bucketFor(float px, int maxPx);
    /// Long side to rasterize art whose own long side is nativePx (0: unknown) when it is drawn
    /// needPx long: the art's own size (or twice it) when that lies between needPx and the ladder
    /// bucket.
    [[nodiscard]] static int rasterSize(float needPx, int nativePx, int maxPx);

    [[nodiscard]] size_t textureBytes() const { return textures_.bytes(); }

    static constexpr int kDefaultMaxTexturePx = 4096;

    /// The raster to make for drawing a sprite at about pixelW x pixelH: width or height of the
    /// call to the rasterizer (the other 0 for SVG, both 0 for PNG) and its long side.
    struct Plan {
        bool svg = false;
        int width = 0, height = 0;
        int size = 0;        // long side (0 for PNG)
        int enough = 0;      // smallest cached long side that serves
        int limit = 0;       // largest cached long side that serves
        bool large = false;  // takes several milliseconds to make
        bool exact = false;  // width and height both: made stretched to the drawn size
        /// The same art with another long side.
        [[nodiscard]] Plan withSize(int longSide, float aspect) const;
    };
    /// exact: at the drawn size whatever it is (art drawn at one size frame after frame).
    [[nodiscard]] static Plan planFor(const SpriteAsset& sprite, float aspect, float pixelW,
                                      float pixelH, int maxTexturePx, bool exact = false);

private:
    struct Info {
        bool failed = false;
        bool svg = false;
        float aspect = 0;        // width / height once known
        int nativeLong = 0;      // long side of the file's own size, 0 when unknown
        std::vector<int> sizes;  // long sides of the copies cached (some may have been evicted)
        int previewSize = 0;     // long side of the stand-in shown until the full raster is made
        int pending = 0;         // long side of a raster on its way from the workers
        // The size it was last drawn at, and for how many frames in a row it has been.
        float lastW = 0, lastH = 0;
        long lastFrame = -1;
        int steadyFrames = 0;
    };
    Info& info(const SpriteAsset& sprite);
    /// Makes a texture of the raster for (width, height): the one asked for ahead when there is
    /// one (waiting for it if need be), else made here and now. Keyed by key_.
    const SdlTextureLru::Item* load(const SpriteAsset& sprite, Info& info, int width, int height);
    const SdlTextureLru::Item* cachedSvg(const std::string& path, Info& info, int minSize,
                                         int maxSize);
    /// Any copy of the sprite still cached, to stand in while the right one is made.
    const SdlTextureLru::Item* anyCopy(const std::string& path, Info& info);
    /// Puts a raster of `size` in the cache in place of the copies it makes needless.
    const SdlTextureLru::Item* adopt(const SpriteAsset& sprite, Info& info, const Plan& plan);
    void dropSmallerCopies(const std::string& path, Info& info, int size);
    void setKey(const std::string& path, int bucket);

    SDL_Renderer* renderer_;
    SdlRasterizer& rasterizer_;
    int maxTexturePx_ = kDefaultMaxTexturePx;
    SdlTextureLru textures_;
    std::unordered_map<std::string, Info> infos_;
    std::string key_;  // reused so that a cache hit allocates nothing
    struct Asked {
        const SpriteAsset* sprite;
        Plan plan;
    };
    std::vector<Asked> asked_;  // prepared ahead, not made into textures yet
    bool largeRasterDone_ = false;
    long frame_ = 0;
};

}  // namespace engine
