#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlTextureLru.h"

namespace engine {

/// The frame's drawing, recorded as it is asked for and drawn on the renderer at once when the
/// frame ends. So a frame that draws exactly what the one on screen drew can be left undrawn (a
/// menu at rest costs no pixels), and the frame on screen can be drawn again into a texture for
/// a screenshot, with no frame-sized texture kept.
/// Textures recorded must stay alive until the next begin (the texture caches defer destroying
/// them); a texture is told apart by its serial, never by its address, which may be reused.
class SdlDrawList {
public:
    explicit SdlDrawList(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Starts recording a frame that begins with a clear to colour. The frame on screen is kept.
    void begin(SDL_Color colour);
    /// Clears the whole target (the clip rectangle does not apply). A clear right after a clear
    /// takes its place.
    void clear(SDL_Color colour);
    void fill(const SDL_FRect& rect, SDL_Color colour);
    /// The texture drawn tinted by mod (colour and alpha); blended unless blend is false (art that
    /// covers every pixel of its rectangle).
    void copy(const SdlTextureLru::Item& texture, const SDL_Rect& src, const SDL_FRect& dst,
              double angle, SDL_FPoint pivot, SDL_RendererFlip flip, SDL_Color mod,
              bool blend = true);
    /// nullptr: no clip.
    void clip(const SDL_Rect* rect);

    /// The frame recorded draws the same as the frame on screen.
    [[nodiscard]] bool sameAsShown() const;
    /// Draws the frame recorded on the current render target; it is the frame on screen from now.
    void draw();
    /// Draws the frame on screen again, on the current render target.
    void replay();
    /// Forgets both frames without drawing (their textures are about to go).
    void reset();
    /// Steps recorded in the frame being recorded.
    [[nodiscard]] size_t size() const { return ops_.size(); }

private:
    enum class Kind { Clear, Fill, Copy, Clip, NoClip };
    struct Op {
        Kind kind;
        SDL_Color colour;
        SDL_Texture* texture;
        uint64_t serial;  // of the texture
        SDL_Rect src;     // also the clip rectangle
        SDL_FRect dst;
        double angle;
        SDL_FPoint pivot;
        SDL_RendererFlip flip;
        bool blend = true;
        [[nodiscard]] bool operator==(const Op& o) const;
    };
    void push(const Op& op) { ops_.push_back(op); }
    void run(const Op& op);

    SDL_Renderer* renderer_;
    // Both kept between frames, so recording allocates nothing once warm.
    std::vector<Op> ops_;    // the frame being recorded
    std::vector<Op> shown_;  // the frame on screen
};

}  // namespace engine
