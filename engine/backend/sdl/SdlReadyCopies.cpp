#include "engine/backend/sdl/SdlReadyCopies.h"

#include <cmath>

namespace engine {

namespace {

bool white(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

template <class T>
void append(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

const SdlTextureLru::Item* SdlReadyCopies::get(const Draw& d, SDL_FRect& at) {
    const int w = static_cast<int>(std::lround(d.dst.w)),
              h = static_cast<int>(std::lround(d.dst.h));
    const bool scaled = w != d.src.w || h != d.src.h;
    if (w <= 0 || h <= 0 || (d.angleDeg == 0 && d.flip == SDL_FLIP_NONE && white(d.mod) && !scaled))
        return nullptr;
    const int steps = d.spinning ? kSpinSteps : kSteps;
    int step = static_cast<int>(std::lround(d.angleDeg / (360.0 / steps))) % steps;
    if (step < 0) step += steps;

    key_.clear();
    append(key_, d.texture->serial);
    append(key_, d.src);
    append(key_, w);
    append(key_, h);
    append(key_, step);
    append(key_, steps);
    append(key_, d.flip);
    append(key_, d.mod);
    const SdlTextureLru::Item* copy = copies_.find(key_);
    if (!copy) {
        const bool again = askedLast_.count(key_) > 0;
        askedNow_.insert(key_);
        if (!again && !d.spinning) return nullptr;
        copy = make(d, w, h, step, steps);
        if (!copy) return nullptr;
    }
    // Where the art would be, on whole pixels: an unturned one at the corner the renderer would
    // draw it from (it drops the fractions), a turned one centred where the art turns.
    if (step == 0) {
        at = {static_cast<float>(static_cast<int>(d.dst.x)),
              static_cast<float>(static_cast<int>(d.dst.y)), static_cast<float>(copy->width),
              static_cast<float>(copy->height)};
    } else {
        const float cx = d.dst.x + d.dst.w * 0.5f, cy = d.dst.y + d.dst.h * 0.5f;
        at = {std::round(cx - copy->width * 0.5f), std::round(cy - copy->height * 0.5f),
              static_cast<float>(copy->width), static_cast<float>(copy->height)};
    }
    return copy;
}

const SdlTextureLru::Item* SdlReadyCopies::make(const Draw& d, int w, int h, int step, int steps) {
    // The turned picture's bounding box, with a pixel to spare for the smoothing at its edges.
    const double deg = step * (360.0 / steps);
    int bw = w, bh = h;
    if (step != 0) {
        const double a = deg * M_PI / 180.0;
        const double c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
        bw = static_cast<int>(std::ceil(w * c + h * s)) + 2;
        bh = static_cast<int>(std::ceil(w * s + h * c)) + 2;
    }
    // Opaque art left unturned and unfaded stays opaque: copied, not blended, when drawn.
    const bool opaque = d.texture->opaque && step == 0 && d.mod.a == 255;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                          SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!copy) return nullptr;
    SDL_SetTextureBlendMode(copy, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_Texture* source = d.texture->texture;
        // Replaced, not blended onto the empty copy: its pixels keep their own alpha (blending
        // onto transparent black would darken every soft edge once more when it is drawn).
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, d.mod.r, d.mod.g, d.mod.b);
        SDL_SetTextureAlphaMod(source, d.mod.a);
        const SDL_Rect dst{(bw - w) / 2, (bh - h) / 2, w, h};
        // Unturned and unmirrored: the plain copy, which scales exactly as drawing it would.
        ok = (step == 0 && d.flip == SDL_FLIP_NONE
                  ? SDL_RenderCopy(renderer_, source, &d.src, &dst)
                  : SDL_RenderCopyEx(renderer_, source, &d.src, &dst, deg, nullptr, d.flip)) == 0;
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
    }
    SDL_SetRenderTarget(renderer_, before);
    if (!ok) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    return &copies_.insert(key_, copy, bw, bh, opaque);
}

void SdlReadyCopies::beginFrame() {
    copies_.beginFrame();
    askedLast_.swap(askedNow_);
    askedNow_.clear();
}

void SdlReadyCopies::clear() {
    copies_.clear();
    askedLast_.clear();
    askedNow_.clear();
}

}  // namespace engine
