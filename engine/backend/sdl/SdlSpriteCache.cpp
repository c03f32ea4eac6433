#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/SpriteAsset.h"

namespace engine {

namespace {

constexpr int kSmallestBucket = 16;
constexpr float kBucketStep = 1.25f;
// A cached copy up to this many buckets larger is reused (1.25^3 is about 2x).
constexpr int kReuseLargerBuckets = 3;

int nextBucket(int b) {
    return static_cast<int>(std::ceil(b * kBucketStep));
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

SdlSpriteCache::Info& SdlSpriteCache::info(const SpriteAsset& sprite) {
    auto it = infos_.find(sprite.path);
    if (it != infos_.end()) return it->second;
    Info fresh;
    fresh.svg = endsWithSvg(sprite.path);
    if (sprite.nativeSize.x > 0 && sprite.nativeSize.y > 0)
        fresh.aspect = sprite.nativeSize.x / sprite.nativeSize.y;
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
    const int bucket = bucketFor(needLong, maxTexturePx_);

    int b = bucket;
    for (int i = 0; i <= kReuseLargerBuckets; ++i) {
        setKey(sprite.path, b);
        if (const auto* hit = textures_.find(key_)) return hit;
        if (b >= maxTexturePx_) break;
        b = std::min(nextBucket(b), maxTexturePx_);
    }
    setKey(sprite.path, bucket);
    return load(sprite, inf, wide ? bucket : 0, wide ? 0 : bucket);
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
