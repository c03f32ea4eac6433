#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteAsset.h"

namespace engine {

namespace {

constexpr int kSmallestBucket = 16;
constexpr float kBucketStep = 1.25f;
// A cached copy up to this many buckets larger is reused (1.25^3 is about 2x).
constexpr int kReuseLargerBuckets = 3;
// Rasters from this many pixels on take several milliseconds in software.
constexpr float kLargeRasterPx = 512.f * 512.f;
// Before a large raster, textures this large that were not drawn for this many frames go.
constexpr int kIdleFrames = 2;
constexpr size_t kIdleBytes = 1u << 20;

int nextBucket(int b) {
    return static_cast<int>(std::ceil(b * kBucketStep));
}

/// Largest copy that may stand in for one px long.
int reuseLimit(float px, int maxPx) {
    int b = SdlSpriteCache::bucketFor(px, maxPx);
    for (int i = 0; i < kReuseLargerBuckets && b < maxPx; ++i) b = std::min(nextBucket(b), maxPx);
    return b;
}

bool endsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer), textures_(budgetBytes) {
    SDL_RendererInfo ri{};
    if (SDL_GetRendererInfo(renderer_, &ri) == 0) {
        int maxSide = std::min(ri.max_texture_width > 0 ? ri.max_texture_width : 4096,
                               ri.max_texture_height > 0 ? ri.max_texture_height : 4096);
        maxTexturePx_ = std::min(maxSide, 4096);
    }
}

int SdlSpriteCache::bucketFor(float px, int maxPx) {
    int b = kSmallestBucket;
    while (b < px && b < maxPx) b = nextBucket(b);
    return std::min(b, maxPx);
}

int SdlSpriteCache::rasterSize(float needPx, int nativePx, int maxPx) {
    const int bucket = bucketFor(needPx, maxPx);
    if (nativePx <= 0) return bucket;
    // The art's own size, or twice it on a high-density screen. Half a pixel short still counts
    // (the long side is worked out from the aspect ratio).
    for (const int exact : {nativePx, 2 * nativePx})
        if (static_cast<float>(exact) + 0.5f >= needPx && exact < bucket) return exact;
    return bucket;
}

SdlSpriteCache::Info& SdlSpriteCache::info(const SpriteAsset& sprite) {
    auto it = infos_.find(sprite.path);
    if (it != infos_.end()) return it->second;
    Info fresh;
    fresh.svg = endsWithSvg(sprite.path);
    if (sprite.nativeSize.x > 0 && sprite.nativeSize.y > 0) {
        fresh.aspect = sprite.nativeSize.x / sprite.nativeSize.y;
        fresh.nativeLong =
            static_cast<int>(std::lround(std::max(sprite.nativeSize.x, sprite.nativeSize.y)));
    }
    return infos_.emplace(sprite.path, fresh).first->second;
}

void SdlSpriteCache::setKey(const std::string& path, int bucket) {
    key_.assign(path);
    key_.push_back('#');
    key_.append(reinterpret_cast<const char*>(&bucket), sizeof bucket);
}

const SdlTextureLru::Item* SdlSpriteCache::texture(const SpriteAsset& sprite, float pixelW,
                                                   float pixelH) {
    Info& inf = info(sprite);
    if (inf.failed) return nullptr;

    if (!inf.svg) {
        setKey(sprite.path, 0);
        if (const auto* hit = textures_.find(key_)) return hit;
        return load(sprite, inf, 0, 0);
    }

    // Rasterize along the long side of the art, large enough that neither side is stretched.
    const float aspect = inf.aspect > 0 ? inf.aspect : (pixelH > 0 ? pixelW / pixelH : 1.f);
    const bool wide = aspect >= 1.f;
    const float needLong = wide ? std::max(pixelW, pixelH * aspect)
                                : std::max(pixelH, aspect > 0 ? pixelW / aspect : pixelW);
    const int native = std::min(inf.nativeLong, maxTexturePx_);
    const int want = rasterSize(needLong, native, maxTexturePx_);
    const int limit = reuseLimit(needLong, maxTexturePx_);
    const int enough = static_cast<int>(std::ceil(needLong - 0.5f));
    if (const auto* hit = cachedSvg(sprite.path, inf, enough, limit)) return hit;

    const float area =
        wide ? static_cast<float>(want) * want / aspect : static_cast<float>(want) * want * aspect;
    if (area >= kLargeRasterPx) {
        if (inf.previewSize == 0 && inf.sizes.empty()) {
            const int half = std::max(kSmallestBucket, want / 2);
            setKey(sprite.path, half);
            const auto* preview = load(sprite, inf, wide ? half : 0, wide ? 0 : half);
            if (preview) inf.previewSize = half;
            return preview;
        }
        if (largeRasterDone_ && inf.previewSize > 0) {
            setKey(sprite.path, inf.previewSize);
            if (const auto* preview = textures_.find(key_)) return preview;
        }
        largeRasterDone_ = true;
        // A new screen's backdrop: let the last screen's large art go first, so the two never
        // sit in memory together.
        textures_.dropIdle(kIdleFrames, kIdleBytes);
    }
    if (inf.previewSize > 0) {
        setKey(sprite.path, inf.previewSize);
        textures_.remove(key_);
        inf.previewSize = 0;
    }

    int size = want;
    // Art seen growing (a pop-in, a zoom) goes straight to its own size rather than through
    // every bucket on the way.
    if (!inf.sizes.empty() && inf.sizes.back() < want && native > want && native <= limit)
        size = native;
    dropSmallerCopies(sprite.path, inf, size);
    setKey(sprite.path, size);
    const auto* item = load(sprite, inf, wide ? size : 0, wide ? 0 : size);
    if (item) inf.sizes.insert(std::lower_bound(inf.sizes.begin(), inf.sizes.end(), size), size);
    return item;
}

const SdlTextureLru::Item* SdlSpriteCache::cachedSvg(const std::string& path, Info& inf,
                                                     int minSize, int maxSize) {
    // Smallest first: the closest copy to the drawn size looks best.
    for (size_t i = 0; i < inf.sizes.size();) {
        const int s = inf.sizes[i];
        if (s < minSize || s > maxSize) {
            ++i;
            continue;
        }
        setKey(path, s);
        if (const auto* hit = textures_.find(key_)) return hit;
        inf.sizes.erase(inf.sizes.begin() + static_cast<std::ptrdiff_t>(i));  // evicted
    }
    return nullptr;
}

void SdlSpriteCache::dropSmallerCopies(const std::string& path, Info& inf, int size) {
    // A smaller copy that the new one can stand in for only holds memory.
    for (size_t i = 0; i < inf.sizes.size();) {
        const int s = inf.sizes[i];
        if (s < size && size <= reuseLimit(static_cast<float>(s), maxTexturePx_)) {
            setKey(path, s);
            textures_.remove(key_);
            inf.sizes.erase(inf.sizes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

const SdlTextureLru::Item* SdlSpriteCache::load(const SpriteAsset& sprite, Info& inf, int width,
                                                int height) {
    auto fail = [&](const std::string& why) -> const SdlTextureLru::Item* {
        inf.failed = true;
        Log::error(fmt::format("sprite '{}' ({}) cannot be drawn: {}; showing a placeholder",
                               sprite.name, sprite.path, why));
        return nullptr;
    };
    std::string readError;
    auto bytes = fs::readText(sprite.path, &readError);
    if (!bytes) return fail(readError);

    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* surface = inf.svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) return fail(IMG_GetError());
    if (surface->w <= 0 || surface->h <= 0) {
        SDL_FreeSurface(surface);
        return fail("empty image");
    }

    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (inf.aspect <= 0) inf.aspect = static_cast<float>(w) / static_cast<float>(h);
    return &textures_.insert(key_, tex, w, h);
}

}  // namespace engine
