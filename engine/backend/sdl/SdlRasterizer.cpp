#include "engine/backend/sdl/SdlRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/FileSystem.h"

namespace engine {

SdlRasterizer::SdlRasterizer(Workers& workers) : workers_(workers) {
    // Once, here: the PNG reader sets itself up at first use, and workers may meet it together.
    IMG_Init(IMG_INIT_PNG);
}

SdlRasterizer::~SdlRasterizer() {
    for (auto& [key, task] : rasters_) {
        task.wait();
        if (!task.dropped() && task.get().surface) SDL_FreeSurface(task.get().surface);
    }
}

std::string SdlRasterizer::keyOf(const std::string& path, int width, int height) {
    return path + '#' + std::to_string(width) + 'x' + std::to_string(height);
}

void SdlRasterizer::request(const std::string& path, bool svg, int width, int height) {
    auto [it, fresh] = rasters_.try_emplace(keyOf(path, width, height));
    if (!fresh) return;
    it->second = workers_.run([path, svg, width, height] {
        Made made;
        made.surface = rasterize(path, svg, width, height, made.error);
        return made;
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
    Task<Made> task = std::move(it->second);
    rasters_.erase(it);
    task.wait();
    if (task.dropped()) {
        error = "dropped";
        return nullptr;
    }
    error = task.get().error;
    return task.get().surface;
}

SDL_Surface* SdlRasterizer::rasterize(const std::string& path, bool svg, int width, int height,
                                      std::string& error) {
    auto bytes = fs::readText(path, &error);
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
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
    // A backdrop covers every pixel: drawn without blending it is a plain copy.
    bool covered = true;
    for (int y = 0; y < surface->h && covered; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                covered = false;
                break;
            }
    }
    SDL_SetSurfaceBlendMode(surface, covered ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return surface;
}

bool SdlRasterizer::opaque(SDL_Surface* surface) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return surface && SDL_GetSurfaceBlendMode(surface, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
}

}  // namespace engine
