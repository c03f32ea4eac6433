#include "engine/backend/sdl/SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAsset.h"

namespace engine {

namespace {

constexpr int kSmallestBucket = 16;
constexpr float kBucketStep = 1.25f;
// A cached copy up to this many buckets larger is reused (1.25^3 is about 2x).
constexpr int kReuseLargerBuckets = 3;
// Rasters from this many pixels on take several milliseconds in software.
constexpr float kLargeRasterPx = 512.f * 512.f;
// Art drawn this large is rasterized at exactly its drawn size (smaller art keeps to a ladder of
// sizes, so that a sprite whose size animates is not made again at every frame), and so is art
// drawn at one size for this many frames in a row (a button, an icon).
constexpr float kExactRasterPx = 256.f * 256.f;
constexpr int kSteadyFrames = 30;
// Before a large raster, textures this large that were not drawn for this many frames go.
constexpr int kIdleFrames = 2;
constexpr size_t kIdleBytes = 1u << 20;
// Large art not drawn for five seconds belongs to a screen left behind.
constexpr int kForgottenFrames = 300;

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

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, SdlRasterizer& rasterizer,
                               size_t budgetBytes)
    : renderer_(renderer), rasterizer_(rasterizer), textures_(budgetBytes) {
    SDL_RendererInfo ri{};
    if (SDL_GetRendererInfo(renderer_, &ri) == 0) {
        int maxSide = std::min(ri.max_texture_width > 0 ? ri.max_texture_width : 4096,
                               ri.max_texture_height > 0 ? ri.max_texture_height : 4096);
        maxTexturePx_ = std::min(maxSide, kDefaultMaxTexturePx);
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

SdlSpriteCache::Plan SdlSpriteCache::Plan::withSize(int longSide, float aspect) const {
    Plan p = *this;
    p.size = longSide;
    if (exact) {
        const float k = static_cast<float>(longSide) / static_cast<float>(std::max(size, 1));
        p.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * k)));
        p.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * k)));
        p.large = static_cast<float>(p.width) * static_cast<float>(p.height) >= kLargeRasterPx;
        return p;
    }
    const bool wide = width > 0;
    p.width = wide ? longSide : 0;
    p.height = wide ? 0 : longSide;
    const float area = wide ? static_cast<float>(longSide) * longSide / aspect
                            : static_cast<float>(longSide) * longSide * aspect;
    p.large = area >= kLargeRasterPx;
    return p;
}

SdlSpriteCache::Plan SdlSpriteCache::planFor(const SpriteAsset& sprite, float aspect, float pixelW,
                                             float pixelH, int maxTexturePx, bool exact) {
    Plan plan;
    plan.svg = endsWithSvg(sprite.path);
    if (!plan.svg) return plan;
    // Rasterize along the long side of the art, large enough that neither side is stretched.
    if (aspect <= 0) aspect = pixelH > 0 ? pixelW / pixelH : 1.f;
    const bool wide = aspect >= 1.f;
    const float needLong = wide ? std::max(pixelW, pixelH * aspect)
                                : std::max(pixelH, aspect > 0 ? pixelW / aspect : pixelW);
    const int nativeLong =
        static_cast<int>(std::lround(std::max(sprite.nativeSize.x, sprite.nativeSize.y)));
    const int native = std::min(nativeLong, maxTexturePx);
    plan.width = wide ? 1 : 0;  // marks the long side for withSize
    // Art drawn larger than the largest texture makes do with the largest.
    plan.enough = std::min(static_cast<int>(std::ceil(needLong - 0.5f)), maxTexturePx);
    if (exact || pixelW * pixelH >= kExactRasterPx) {
        // Big art (a backdrop, a strip of scenery) at exactly the size it is drawn, stretched as
        // it is drawn: a copy drawn 1:1 is the cheapest fill there is, while scaling it costs
        // every pixel of it on every frame.
        plan.exact = true;
        plan.width = std::clamp(static_cast<int>(std::lround(pixelW)), 1, maxTexturePx);
        plan.height = std::clamp(static_cast<int>(std::lround(pixelH)), 1, maxTexturePx);
        plan.size = std::max(plan.width, plan.height);
        // A copy a pixel off serves (drawn at its own size: the drawn size wavers by a fraction
        // of a pixel as the view moves).
        plan.enough = plan.size - 1;
        plan.limit = plan.size + 1;
        plan.large = pixelW * pixelH >= kLargeRasterPx;
        return plan;
    }
    plan = plan.withSize(rasterSize(needLong, native, maxTexturePx), aspect);
    plan.limit = reuseLimit(needLong, maxTexturePx);
    return plan;
}

void SdlSpriteCache::prepare(SdlRasterizer& rasterizer, const SpriteAsset& sprite, float pixelW,
                             float pixelH, bool kept, int maxTexturePx) {
    if (pixelW <= 0 || pixelH <= 0) return;
    const float aspect = sprite.nativeSize.y > 0 ? sprite.nativeSize.x / sprite.nativeSize.y : 0;
    const Plan plan = planFor(sprite, aspect, pixelW, pixelH, maxTexturePx);
    rasterizer.request(sprite.path, plan.svg, plan.width, plan.height, kept);
}

void SdlSpriteCache::prepare(const SpriteAsset& sprite, float pixelW, float pixelH, bool largeToo) {
    Info& inf = info(sprite);
    if (inf.failed || pixelW <= 0 || pixelH <= 0) return;
    const Plan plan = planFor(sprite, inf.aspect, pixelW, pixelH, maxTexturePx_);
    if (plan.large && !largeToo) return;
    setKey(sprite.path, plan.size);
    if (textures_.find(key_) || rasterizer_.has(sprite.path, plan.width, plan.height)) return;
    if (plan.svg && cachedSvg(sprite.path, inf, plan.enough, plan.limit)) return;
    rasterizer_.request(sprite.path, plan.svg, plan.width, plan.height);
    if (plan.svg && !inf.pending) inf.pending = plan.size;
    asked_.push_back({&sprite, plan});
}

void SdlSpriteCache::expect(const SpriteAsset& sprite, float pixelW, float pixelH) {
    Info& inf = info(sprite);
    if (inf.failed || !inf.svg || inf.pending || pixelW <= 0 || pixelH <= 0) return;
    const Plan plan = planFor(sprite, inf.aspect, pixelW, pixelH, maxTexturePx_);
    // Large art never seen shows a quick preview first (texture()); a stand-in covers the rest.
    if (plan.large || cachedSvg(sprite.path, inf, plan.enough, plan.limit)) return;
    if (anyCopy(sprite.path, inf)) return;
    rasterizer_.request(sprite.path, true, plan.width, plan.height);
    inf.pending = plan.size;
}

void SdlSpriteCache::beginFrame() {
    ++frame_;
    largeRasterDone_ = false;
    textures_.beginFrame();
    textures_.dropIdle(kForgottenFrames, kIdleBytes);
    // A screen about to show: its art is made into textures ahead, one large raster a frame.
    for (size_t i = 0; i < asked_.size();) {
        const Asked& a = asked_[i];
        Info& inf = info(*a.sprite);
        if (inf.failed || !rasterizer_.has(a.sprite->path, a.plan.width, a.plan.height)) {
            asked_.erase(asked_.begin() + static_cast<std::ptrdiff_t>(i));  // taken already
            continue;
        }
        if (!rasterizer_.ready(a.sprite->path, a.plan.width, a.plan.height) ||
            (a.plan.large && largeRasterDone_)) {
            ++i;
            continue;
        }
        const Asked made = a;
        asked_.erase(asked_.begin() + static_cast<std::ptrdiff_t>(i));
        if (made.plan.svg) {
            if (inf.pending == made.plan.size) inf.pending = 0;
            adopt(*made.sprite, inf, made.plan);
        } else {
            setKey(made.sprite->path, 0);
            load(*made.sprite, inf, 0, 0);
        }
        textures_.keepFor(key_, kForgottenFrames);  // until its screen shows
    }
}

bool SdlSpriteCache::prepared() const {
    return rasterizer_.idle();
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

    // Drawn at the same size frame after frame (once a frame): worth a copy of exactly that size.
    // (Drawn at two sizes in one frame, it never is.)
    if (std::abs(pixelW - inf.lastW) >= 0.5f || std::abs(pixelH - inf.lastH) >= 0.5f)
        inf.steadyFrames = 0;
    else if (inf.lastFrame != frame_)
        ++inf.steadyFrames;
    inf.lastW = pixelW;
    inf.lastH = pixelH;
    inf.lastFrame = frame_;
    Plan plan = planFor(sprite, inf.aspect, pixelW, pixelH, maxTexturePx_,
                        inf.steadyFrames >= kSteadyFrames);
    if (const auto* hit = cachedSvg(sprite.path, inf, plan.enough, plan.limit)) return hit;

    // Art seen growing (a pop-in, a zoom) goes straight to its own size rather than through
    // every bucket on the way.
    const int native = std::min(inf.nativeLong, maxTexturePx_);
    if (!plan.large && !inf.sizes.empty() && inf.sizes.back() < plan.size && native > plan.size &&
        native <= plan.limit)
        plan = plan.withSize(native, inf.aspect);

    // One raster of a sprite at a time is on its way: asked for ahead, or by an earlier frame.
    if (!inf.pending && rasterizer_.has(sprite.path, plan.width, plan.height))
        inf.pending = plan.size;
    const auto* standIn = anyCopy(sprite.path, inf);
    if (inf.pending) {
        const Plan pending = plan.withSize(inf.pending, inf.aspect);
        const bool ready = rasterizer_.ready(sprite.path, pending.width, pending.height);
        // With nothing to show it is waited for (the work is under way: shorter than starting
        // over); else taken once made, one large one per frame.
        if (standIn && !(ready && (!pending.large || !largeRasterDone_))) return standIn;
        inf.pending = 0;
        const auto* made = adopt(sprite, inf, pending);
        if (!made || (pending.size >= plan.enough && pending.size <= plan.limit)) return made;
        standIn = made;  // serves until the size now needed is made
    }
    if (standIn) {
        rasterizer_.request(sprite.path, true, plan.width, plan.height);
        inf.pending = plan.size;
        return standIn;
    }
    if (plan.large) {
        // Never seen: a quick third-size raster now (a ninth of the work), the whole one from
        // the workers a frame or two later.
        rasterizer_.request(sprite.path, true, plan.width, plan.height);
        inf.pending = plan.size;
        const Plan small = plan.withSize(std::max(kSmallestBucket, plan.size / 3), inf.aspect);
        setKey(sprite.path, small.size);
        const auto* preview = load(sprite, inf, small.width, small.height);
        if (preview) inf.previewSize = small.size;
        return preview;
    }
    return adopt(sprite, inf, plan);
}

const SdlTextureLru::Item* SdlSpriteCache::adopt(const SpriteAsset& sprite, Info& inf,
                                                 const Plan& plan) {
    if (plan.large) {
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
    // A copy of exactly the drawn size is the only one needed; others only hold memory.
    if (plan.exact)
        for (const int other : std::vector<int>(inf.sizes)) {
            if (other == plan.size) continue;
            setKey(sprite.path, other);
            textures_.remove(key_);
            inf.sizes.erase(std::find(inf.sizes.begin(), inf.sizes.end(), other));
        }
    else
        dropSmallerCopies(sprite.path, inf, plan.size);
    setKey(sprite.path, plan.size);
    const auto* item = load(sprite, inf, plan.width, plan.height);
    if (item)
        inf.sizes.insert(std::lower_bound(inf.sizes.begin(), inf.sizes.end(), plan.size),
                         plan.size);
    return item;
}

const SdlTextureLru::Item* SdlSpriteCache::anyCopy(const std::string& path, Info& inf) {
    if (inf.previewSize > 0) {
        setKey(path, inf.previewSize);
        if (const auto* preview = textures_.find(key_)) return preview;
        inf.previewSize = 0;
    }
    // The largest first: it looks best scaled.
    for (size_t i = inf.sizes.size(); i-- > 0;) {
        setKey(path, inf.sizes[i]);
        if (const auto* copy = textures_.find(key_)) return copy;
        inf.sizes.erase(inf.sizes.begin() + static_cast<std::ptrdiff_t>(i));  // evicted
    }
    return nullptr;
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
    std::string error;
    SDL_Surface* surface =
        rasterizer_.has(sprite.path, width, height)
            ? rasterizer_.take(sprite.path, width, height, error)
            : SdlRasterizer::rasterize(sprite.path, inf.svg, width, height, error);
    if (!surface) return fail(error);

    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    const bool opaque = SdlRasterizer::opaque(surface);
    rasterizer_.release(surface);
    if (!tex) return fail(SDL_GetError());
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (inf.aspect <= 0) inf.aspect = static_cast<float>(w) / static_cast<float>(h);
    return &textures_.insert(key_, tex, w, h, opaque);
}

}  // namespace engine
