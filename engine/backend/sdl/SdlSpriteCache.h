#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlTextureLru.h"

struct SDL_Renderer;

namespace engine {

struct SpriteAsset;

/// Sprite textures rasterized at the size they are drawn. SVG art is rendered again only when it is
/// drawn meaningfully larger than any cached copy, or far smaller (no mipmaps to shrink it well).
/// Art drawn at about its own size is rasterized at exactly that size: 1:1 is sharpest and
/// cheapest. Large art is first shown from a half-size raster, so the frame that first needs it
/// (the very first frame, a new screen) is not held up; the full raster follows on a later frame,
/// at most one per frame.
class SdlSpriteCache {
public:
    SdlSpriteCache(SDL_Renderer* renderer, size_t budgetBytes);

    /// A texture for drawing the whole sprite at about pixelW x pixelH, or nullptr when the file
    /// cannot be used (logged once per file). Valid until the next call.
    [[nodiscard]] const SdlTextureLru::Item* texture(const SpriteAsset& sprite, float pixelW,
                                                     float pixelH);
    /// Starts a frame: one more large raster may be made.
    /// Also destroys the textures evicted during the last frame.
    void beginFrame() {
        largeRasterDone_ = false;
        textures_.beginFrame();
    }
    /// Drops every texture (the renderer lost them).
    void clear() { textures_.clear(); }

    /// Smallest raster size of the bucket ladder that is at least px, clamped to maxPx.
    [[nodiscard]] static int bucketFor(float px, int maxPx);
    /// Long side to rasterize art whose own long side is nativePx (0: unknown) when it is drawn
    /// needPx long: the art's own size (or twice it) when that lies between needPx and the ladder
    /// bucket.
    [[nodiscard]] static int rasterSize(float needPx, int nativePx, int maxPx);

    [[nodiscard]] size_t textureBytes() const { return textures_.bytes(); }

private:
    struct Info {
        bool failed = false;
        bool svg = false;
        float aspect = 0;        // width / height once known
        int nativeLong = 0;      // long side of the file's own size, 0 when unknown
        std::vector<int> sizes;  // long sides of the copies cached (some may have been evicted)
        int previewSize = 0;     // long side of the stand-in shown until the full raster is made
    };
    Info& info(const SpriteAsset& sprite);
    const SdlTextureLru::Item* load(const SpriteAsset& sprite, Info& info, int width, int height);
    const SdlTextureLru::Item* cachedSvg(const std::string& path, Info& info, int minSize,
                                         int maxSize);
    void dropSmallerCopies(const std::string& path, Info& info, int size);
    void setKey(const std::string& path, int bucket);

    SDL_Renderer* renderer_;
    int maxTexturePx_ = 4096;
    SdlTextureLru textures_;
    std::unordered_map<std::string, Info> infos_;
    std::string key_;  // reused so that a cache hit allocates nothing
    bool largeRasterDone_ = false;
};

}  // namespace engine
