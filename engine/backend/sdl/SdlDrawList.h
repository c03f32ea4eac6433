#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

/// Draws on the renderer and remembers what it drew since begin, so the finished frame can be
/// drawn again into a texture for a screenshot. The window is drawn directly: no frame-sized
/// texture to keep, and no copy of it on every frame.
/// Textures drawn must stay alive until the next begin (the texture caches defer destroying them).
class SdlDrawList {
public:
    explicit SdlDrawList(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Forgets the last frame and clears the target to colour.
    void begin(SDL_Color colour);
    /// Clears the whole target (the clip rectangle does not apply). Done with the next step that
    /// draws (or flushClear), so that a clear after a clear costs nothing.
    void clear(SDL_Color colour);
    /// Does a clear still waiting, if any: before the frame is shown or read.
    void flushClear();
    void fill(const SDL_FRect& rect, SDL_Color colour);
    /// Texture drawn tinted by mod (colour and alpha); blended unless blend is false (art that
    /// covers every pixel of its rectangle).
    void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
              SDL_FPoint pivot, SDL_RendererFlip flip, SDL_Color mod, bool blend = true);
    /// nullptr: no clip.
    void clip(const SDL_Rect* rect);
    /// Forgets the frame without drawing (textures are about to go).
    void reset() { ops_.clear(); }

    /// Draws every step since begin again, on the current render target.
    void replay();

private:
    enum class Kind { Clear, Fill, Copy, Clip, NoClip };
    struct Op {
        Kind kind;
        SDL_Color colour;
        SDL_Texture* texture;
        SDL_Rect src;  // also the clip rectangle
        SDL_FRect dst;
        double angle;
        SDL_FPoint pivot;
        SDL_RendererFlip flip;
        bool blend = true;
    };
    void run(const Op& op);

    SDL_Renderer* renderer_;
    std::vector<Op> ops_;  // kept between frames so recording allocates nothing once warm
};

}  // namespace engine
