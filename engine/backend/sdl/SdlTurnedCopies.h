#pragma once

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/SdlTextureLru.h"

namespace engine {

/// Spinning art for a renderer that turns a picture pixel by pixel on every draw (SDL's software
/// renderer): copies turned to a fixed set of angles, each made once, so that a spinning sprite
/// costs a plain copy a frame. A spin is fast enough that the steps between angles do not show.
class SdlTurnedCopies {
public:
    static constexpr int kSteps = 32;

    SdlTurnedCopies(SDL_Renderer* renderer, size_t budgetBytes)
        : renderer_(renderer), copies_(budgetBytes) {}

    /// The part src of texture (art known as key), drawn w x h and turned clockwise by the step
    /// nearest angleDeg, mirrored by flip: a texture of the turned picture's bounding box, drawn
    /// unturned at the same centre. nullptr when it cannot be made (draw it turned instead).
    /// Valid until the next call.
    const SdlTextureLru::Item* get(const std::string& key, SDL_Texture* texture,
                                   const SDL_Rect& src, int w, int h, double angleDeg,
                                   SDL_RendererFlip flip);
    void beginFrame() { copies_.beginFrame(); }
    void clear() { copies_.clear(); }

private:
    SDL_Renderer* renderer_;
    SdlTextureLru copies_;
    std::string key_;
};

}  // namespace engine
