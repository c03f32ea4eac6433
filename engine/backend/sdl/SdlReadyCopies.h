#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_set>

#include "engine/backend/sdl/SdlTextureLru.h"

namespace engine {

/// For a renderer that transforms a picture pixel by pixel on every draw (SDL's software
/// renderer: a turn, a mirror, a tint or a change of size each take a slow pass, a turn even
/// a fresh surface): copies made once, already turned, mirrored, tinted and sized as drawn, so
/// that drawing one is a plain blended copy. A copy is made for a draw asked for in two frames in
/// a row, so art whose tint or size changes every frame (a fade, a pop) is drawn as it is.
/// Turns are made to the nearest of kSteps angles (spinning art: kSpinSteps), too fine to show.
class SdlReadyCopies {
public:
    static constexpr int kSteps = 256;
    static constexpr int kSpinSteps = 32;

    SdlReadyCopies(SDL_Renderer* renderer, size_t budgetBytes)
        : renderer_(renderer), copies_(budgetBytes) {}

    /// What would be drawn: the part src of texture into dst, turned clockwise by angleDeg about
    /// the centre of dst, mirrored by flip, tinted by mod.
    struct Draw {
        const SdlTextureLru::Item* texture;
        SDL_Rect src;
        SDL_FRect dst;
        double angleDeg = 0;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Color mod{255, 255, 255, 255};
        bool spinning = false;  ///< its angle changes all the time: made at once, to kSpinSteps
    };
    /// A copy to draw as it is (no turn, mirror, tint or scaling) at `at`, in place of d; nullptr
    /// when d is drawn as asked (it needs nothing, or it was not asked for in the last frame).
    /// Valid until the next call.
    const SdlTextureLru::Item* get(const Draw& d, SDL_FRect& at);

    /// Destroys the copies evicted during the last frame; the draws of the frame before last are
    /// forgotten.
    void beginFrame();
    void clear();

private:
    const SdlTextureLru::Item* make(const Draw& d, int w, int h, int step, int steps);

    SDL_Renderer* renderer_;
    SdlTextureLru copies_;
    std::unordered_set<std::string> askedLast_, askedNow_;
    std::string key_;
};

}  // namespace engine
