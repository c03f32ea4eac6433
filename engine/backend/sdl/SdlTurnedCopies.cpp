/*
 * Draws a picture into a texture at one of a fixed set of angles and reuses that copy for later
 * requests. Art key, size, angle step and flip form the cache key, and only a miss draws. The
 * caller's render target is put back before a new copy is returned.
 */
#include "engine/backend/sdl/SdlTurnedCopies.h"

#include <cmath>

namespace engine {

const SdlTextureLru::Item* SdlTurnedCopies::get(const std::string& key, SDL_Texture* texture,
                                                const SDL_Rect& src, int w, int h, double angleDeg,
                                                SDL_RendererFlip flip) {
    if (w <= 0 || h <= 0) return nullptr;
    const double stepDeg = 360.0 / kSteps;
    // Steps are 11.25 degrees apart: 100 rounds to step 9 (101.25), and 360 wraps to 0. The
    // remainder keeps the sign, so -10 gives -1, which becomes 31.
    int step = static_cast<int>(std::lround(angleDeg / stepDeg)) % kSteps;
    if (step < 0) step += kSteps;
    key_ = key;
    key_ += '#' + std::to_string(w) + 'x' + std::to_string(h) + '@' + std::to_string(step) + '/' +
            std::to_string(static_cast<int>(flip));
    if (const auto* hit = copies_.find(key_)) return hit;

    // The turned picture's bounding box, with a pixel to spare for the smoothing at its edges.
    const double a = step * stepDeg * M_PI / 180.0;
    const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
    // A 64 x 64 picture at 45 degrees needs 90.5 pixels, so 91 + 2 = 93 each way.
    const int bw = static_cast<int>(std::ceil(w * c + h * s)) + 2;
    const int bh = static_cast<int>(std::ceil(w * s + h * c)) + 2;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        Uint8 r = 255, g = 255, b = 255, alpha = 255;
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &alpha);
        // The copy is keyed without tint, so it must hold the art's own colours; the texture's
        // previous modulation is put back after the draw.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect dst{(bw - w) / 2, (bh - h) / 2, w, h};
        ok = SDL_RenderCopyEx(renderer_, texture, &src, &dst, step * stepDeg, nullptr, flip) == 0;
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, alpha);
    }
    SDL_SetRenderTarget(renderer_, before);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return &copies_.insert(key_, copy, bw, bh);
}

}  // namespace engine
