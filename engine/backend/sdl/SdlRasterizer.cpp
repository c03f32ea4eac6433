#include "engine/backend/sdl/SdlRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>

#include "engine/backend/sdl/SdlRasterCache.h"
#include "engine/io/FileSystem.h"

namespace engine {

namespace {
// Drawn this large, any picture of ours shows some pixel; smaller, a thin one may not.
constexpr int kBlankCheckPx = 16;
}  // namespace

namespace {

/// The root element's attribute `name` (either quote), with where it starts and ends; empty when
/// absent.
std::string attribute(const std::string& tag, const std::string& name, size_t* from = nullptr,
                      size_t* to = nullptr) {
    // A hit counts only with white space before the name and = right after it, so a search for
    // width passes over stroke-width and goes on to the next place.
    for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        const bool whole = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) &&
                           tag.compare(at + name.size(), 1, "=") == 0;
        // Index of the opening quote. In <svg width="24" the name is at 5, so q is 11, the closing
        // quote is at 14, and the value is the 2 characters from 12.
        const size_t q = at + name.size() + 1;
        if (!whole || q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
        const size_t end = tag.find(tag[q], q + 1);
        if (end == std::string::npos) return {};
        // Written only when the attribute is found, even if its value is empty; callers can start
        // both at 0 and test to > from.
        if (from) *from = at;
        if (to) *to = end + 1;
        return tag.substr(q + 1, end - q - 1);
    }
    return {};
}

/// The same picture with its root sized width x height and told to fill that box exactly, so it
/// is rasterized stretched as it is drawn. Empty when the root cannot be read.
std::string stretched(const std::string& svg, int width, int height) {
    const size_t open = svg.find("<svg");
    // Passing npos along lets one check cover both a missing tag and an unclosed one.
    const size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos) return {};
    std::string tag = svg.substr(open, close - open);
    std::string viewBox = attribute(tag, "viewBox");
    if (viewBox.empty()) {
        // Without a viewBox the old size becomes one, or the drawing would not scale to the new
        // box: 24 by 12 gives "0 0 24.000000 12.000000". strtof stops at a unit, so 24px reads as
        // 24, and an absent attribute reads as 0 and gives up.
        const float w = std::strtof(attribute(tag, "width").c_str(), nullptr);
        const float h = std::strtof(attribute(tag, "height").c_str(), nullptr);
        if (w <= 0 || h <= 0) return {};
        viewBox = "0 0 " + std::to_string(w) + " " + std::to_string(h);
    }
    // The old attributes must go, since XML does not allow the same one twice in a tag. Each is
    // searched for afresh because the erase before it moved the text.
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"}) {
        size_t from = 0, to = 0;
        attribute(tag, name, &from, &to);
        if (to > from) tag.erase(from, to - from);
    }
    // The slash of a self-closing root has to stay last, so it is taken off while attributes are
    // appended.
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (selfClosing) tag.pop_back();
    tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" viewBox=\"" + viewBox + "\" preserveAspectRatio=\"none\"";
    if (selfClosing) tag += '/';
    return svg.substr(0, open) + tag + svg.substr(close);
}

}  // namespace

SdlRasterizer::SdlRasterizer(Workers& workers) : workers_(workers) {
    // Once, here: the PNG reader sets itself up at first use, and workers may meet it together.
    IMG_Init(IMG_INIT_PNG);
}

SdlRasterizer::~SdlRasterizer() {
    for (auto* tasks : {&rasters_, &texts_})
        for (auto& [key, task] : *tasks) {
            task.wait();
            if (!task.dropped() && task.get().surface) SDL_FreeSurface(task.get().surface);
        }
}

void SdlRasterizer::discard(Task<Made> task) {
    workers_.submit([task]() mutable {
        task.wait();
        if (!task.dropped() && task.get().surface) SDL_FreeSurface(task.get().surface);
    });
}

void SdlRasterizer::release(SDL_Surface* raster) {
    if (!raster) return;
    // Later frames free at once: a raster waiting for a worker would still be held beside its
    // texture.
    if (firstFrameDone_ || !workers_.threaded()) {
        SDL_FreeSurface(raster);
        return;
    }
    // Freed with the job even when it is dropped unstarted (the workers ending).
    workers_.submit([owned = std::shared_ptr<SDL_Surface>(raster, SDL_FreeSurface)]() mutable {
        owned.reset();
    });
}

std::string SdlRasterizer::keyOf(const std::string& path, int width, int height) {
    // The sizes are the ones asked for, not those of the finished surface: 64x0 and 64x64 are
    // different entries even if the pixels agree, so take needs the same numbers as request.
    return path + '#' + std::to_string(width) + 'x' + std::to_string(height);
}

void SdlRasterizer::request(const std::string& path, bool svg, int width, int height, bool kept) {
    const std::string key = keyOf(path, width, height);
    if (kept && !readingList_) askedThisStart_.insert(key);
    auto [it, fresh] = rasters_.try_emplace(key);
    if (!fresh) return;
    std::shared_ptr<const SdlRasterCache> disk =
        kept && disk_ && disk_->enabled() ? disk_ : nullptr;
    it->second = workers_.run([path, svg, width, height, disk] {
        Made made;
        if (!disk) {
            made.surface = rasterize(path, svg, width, height, made.error);
            return made;
        }
        auto bytes = fs::readText(path, &made.error);
        if (!bytes) return made;
        made.diskKey = SdlRasterCache::keyFor(*bytes, width, height);
        made.surface = disk->load(made.diskKey);
        if (made.surface) return made;
        made.surface = rasterizeBytes(std::move(*bytes), svg, width, height, made.error);
        disk->store(made.diskKey, made.surface);
        return made;
    });
    if (disk) kept_.push_back({path, svg, width, height, it->second});
}

void SdlRasterizer::askForLastFirstScreen() {
    if (!disk_ || !disk_->enabled()) return;
    const SdlRasterCache::FirstScreen last = disk_->readFirstScreen();
    readingList_ = true;
    for (const auto& s : last.sprites) {
        const std::string key = keyOf(s.path, s.width, s.height);
        if (rasters_.count(key)) continue;
        request(s.path, s.svg, s.width, s.height, true);
        askedByList_.push_back(key);
    }
    readingList_ = false;
    for (const std::string& key : last.texts) {
        auto [it, fresh] = texts_.try_emplace(key);
        if (!fresh) continue;
        it->second = workers_.run([disk = disk_, key] {
            Made made;
            made.diskKey = key;
            made.surface = disk->load(key);
            return made;
        });
    }
}

void SdlRasterizer::forgetOtherKept() {
    // What the last list named and this start did not ask for: a window of another size, art
    // that changed. Not taken, not kept.
    for (const std::string& key : askedByList_) {
        if (askedThisStart_.count(key)) continue;
        auto r = rasters_.find(key);
        if (r == rasters_.end()) continue;
        discard(std::move(r->second));
        rasters_.erase(r);
        kept_.erase(
            std::remove_if(kept_.begin(), kept_.end(),
                           [&](const Kept& k) { return keyOf(k.path, k.width, k.height) == key; }),
            kept_.end());
    }
    askedByList_.clear();
}

SDL_Surface* SdlRasterizer::takeText(const std::string& key) {
    auto it = texts_.find(key);
    if (it == texts_.end()) return nullptr;
    Task<Made> task = std::move(it->second);
    texts_.erase(it);
    task.wait();
    SDL_Surface* s = task.dropped() ? nullptr : task.get().surface;
    if (s) keptTexts_.push_back(key);
    return s;
}

void SdlRasterizer::keepText(const std::string& key, SDL_Surface* raster) {
    if (!raster) return;
    if (firstFrameDone_ || !disk_ || !disk_->enabled()) {
        SDL_FreeSurface(raster);
        return;
    }
    keptTexts_.push_back(key);
    workers_.submit([disk = disk_, key, raster] {
        disk->store(key, raster);
        SDL_FreeSurface(raster);
    });
}

void SdlRasterizer::firstFrameDrawn() {
    if (firstFrameDone_) return;
    firstFrameDone_ = true;
    for (auto& [key, task] : texts_) discard(std::move(task));
    texts_.clear();
    if (!disk_ || !disk_->enabled()) return;
    SdlRasterCache::FirstScreen first;
    std::vector<Task<Made>> sprites;
    for (const Kept& k : kept_) {
        first.sprites.push_back({k.path, k.svg, k.width, k.height});
        sprites.push_back(k.task);
    }
    first.texts = keptTexts_;
    kept_.clear();
    // Once the kept rasters are made: their keys are known only then. Everything else the cache
    // holds is let go.
    workers_.submit(
        [disk = disk_, first = std::move(first), sprites = std::move(sprites)]() mutable {
            std::vector<std::string> keys = first.texts;
            for (Task<Made>& t : sprites) {
                t.wait();
                if (!t.dropped()) keys.push_back(t.get().diskKey);
            }
            disk->writeFirstScreen(first);
            disk->prune(keys);
        });
}

bool SdlRasterizer::has(const std::string& path, int width, int height) const {
    return rasters_.count(keyOf(path, width, height)) > 0;
}

bool SdlRasterizer::ready(const std::string& path, int width, int height) const {
    auto it = rasters_.find(keyOf(path, width, height));
    return it != rasters_.end() && it->second.ready();
}

bool SdlRasterizer::idle() const {
    // Finished rasters nobody has taken yet count as done, and an empty map is idle.
    for (auto& [key, task] : rasters_)
        if (!task.ready()) return false;
    return true;
}

SDL_Surface* SdlRasterizer::take(const std::string& path, int width, int height,
                                 std::string& error) {
    auto it = rasters_.find(keyOf(path, width, height));
    if (it == rasters_.end()) {
        error = "not asked for";
        return nullptr;
    }
    // The entry goes before the result is known, so after a failure too the same raster can be
    // requested again.
    Task<Made> task = std::move(it->second);
    rasters_.erase(it);
    task.wait();
    if (task.dropped()) {
        error = "dropped";
        return nullptr;
    }
    // Replaces whatever the caller had in error, also on success.
    error = task.get().error;
    return task.get().surface;
}

SDL_Surface* SdlRasterizer::rasterize(const std::string& path, bool svg, int width, int height,
                                      std::string& error) {
    auto bytes = fs::readText(path, &error);
    if (!bytes) return nullptr;
    return rasterizeBytes(std::move(*bytes), svg, width, height, error);
}

SDL_Surface* SdlRasterizer::rasterizeBytes(std::string bytes, bool svg, int width, int height,
                                           std::string& error) {
    if (svg && width > 0 && height > 0) {
        // Both sides given: the picture fills them exactly, stretched as it is drawn.
        std::string fitted = stretched(bytes, width, height);
        if (!fitted.empty()) {
            bytes = std::move(fitted);
            width = height = 0;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->w <= 0 || surface->h <= 0) {
        SDL_FreeSurface(surface);
        error = "empty image";
        return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            error = SDL_GetError();
            return nullptr;
        }
        surface = converted;
    }
    // A backdrop covers every pixel: drawn without blending it is a plain copy. A picture with
    // no pixel at all to show is a broken file that the SVG reader took in silence.
    bool covered = true, shows = false;
    for (int y = 0; y < surface->h && (covered || !shows); ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w && (covered || !shows); ++x) {
            const Uint32 alpha = row[x] >> 24;
            covered = covered && alpha == 0xff;
            shows = shows || alpha != 0;
        }
    }
    if (!shows && surface->w >= kBlankCheckPx && surface->h >= kBlankCheckPx) {
        SDL_FreeSurface(surface);
        error = "it draws nothing (every pixel is clear): is the file broken?";
        return nullptr;
    }
    if (covered) {
        // Without its alpha channel it has the layout of a window's pixels (RGB888 on X11
        // and most others), so a software renderer copies it row by row, as it is.
        if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0)) {
            SDL_FreeSurface(surface);
            surface = rgb;
        }
    }
    SDL_SetSurfaceBlendMode(surface, covered ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return surface;
}

bool SdlRasterizer::opaque(SDL_Surface* surface) {
    // Starts as blended, and a null surface or a failed query gives false: blending an opaque
    // picture merely costs time, while copying a transparent one would look wrong.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return surface && SDL_GetSurfaceBlendMode(surface, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
}

}  // namespace engine
