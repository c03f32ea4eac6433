#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SdlTextureLru.h"
#include "engine/render/FramePlan.h"
#include "engine/render/PixelRect.h"

namespace engine {

class SdlReadyCopies;

/// The frame's drawing, recorded as it is asked for and drawn on the renderer at once when the
/// frame ends. So steps that later opaque ones cover are left out; a frame that draws exactly
/// what the one on screen drew is not drawn at all (a menu at rest costs no pixels), and where
/// the target still holds the frame on screen only the parts that changed are drawn again; and
/// the frame on screen can be drawn again into a texture for a screenshot, with no frame-sized
/// texture kept.
/// Textures recorded must stay alive until the next begin (the texture caches defer destroying
/// them); a texture is told apart by its serial, never by its address, which may be reused.
class SdlDrawList {
public:
    explicit SdlDrawList(SDL_Renderer* renderer) : renderer_(renderer) {}
    /// Draws turned, mirrored, tinted or scaled textures from copies ready made that way (for a
    /// renderer that transforms pixel by pixel); nullptr: as asked. Must outlive the list's use.
    void useReadyCopies(SdlReadyCopies* copies) { copies_ = copies; }

    /// Starts recording a frame that begins with a clear to colour. The frame on screen is kept.
    void begin(SDL_Color colour);
    /// Clears the whole target (the clip rectangle does not apply). A clear right after a clear
    /// takes its place.
    void clear(SDL_Color colour);
    void fill(const SDL_FRect& rect, SDL_Color colour);
    /// The texture drawn tinted by mod (colour and alpha), turned clockwise by angle about pivot
    /// (from dst's corner); blended unless blend is false (art that covers every pixel of its
    /// rectangle). Spinning: the angle changes all the time.
    void copy(const SdlTextureLru::Item& texture, const SDL_Rect& src, const SDL_FRect& dst,
              double angle, SDL_FPoint pivot, SDL_RendererFlip flip, SDL_Color mod,
              bool blend = true, bool spinning = false);
    /// nullptr: no clip.
    void clip(const SDL_Rect* rect);

    /// The frame recorded draws the same as the frame on screen.
    [[nodiscard]] bool sameAsShown() const;
    /// Draws the frame recorded on the current render target of width x height pixels; it is the
    /// frame on screen from now. With onTarget (the target still holds the frame on screen, pixel
    /// for pixel) only the parts that differ are drawn. Returns the parts drawn: none when nothing
    /// differs, the whole target when all of it was drawn. Valid until the next call.
    const std::vector<PixelRect>& draw(int width, int height, bool onTarget = false);
    /// Draws the frame on screen again, whole, on the current render target.
    void replay();
    /// Forgets both frames without drawing (their textures are about to go).
    void reset();
    /// Steps recorded in the frame being recorded.
    [[nodiscard]] size_t size() const { return next_.ops.size(); }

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
        PixelRect clip{};  // the clip it is drawn in, worked out when the frame is drawn
        [[nodiscard]] bool operator==(const Op& o) const;  // what it draws (clip aside)
    };
    /// A recorded frame, and the pixels each of its steps touches.
    struct Frame {
        std::vector<Op> ops;
        std::vector<FrameStep> steps;
        int width = 0, height = 0;
    };
    void push(const Op& op) { next_.ops.push_back(op); }
    /// Works out each step's clip and pixels, and which steps later opaque ones hide.
    void plan(Frame& f, int width, int height) const;
    /// part grown to hold whole every scaled step of the frame that it touches.
    [[nodiscard]] static PixelRect wholeScaledSteps(const Frame& f, PixelRect part);
    /// Draws the frame's steps that touch part, clipped to it.
    void drawPart(const Frame& f, const PixelRect& part);
    void run(const Op& op, const PixelRect& part, const PixelRect& whole);

    SDL_Renderer* renderer_;
    SdlReadyCopies* copies_ = nullptr;
    // Both kept between frames, so recording allocates nothing once warm.
    Frame next_;   // the frame being recorded
    Frame shown_;  // the frame on screen
    std::vector<PixelRect> parts_;
};

}  // namespace engine
