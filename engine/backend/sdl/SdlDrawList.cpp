/*
 * Records each drawing step as an Op in ops_ and carries it out at once through run, so that
 * replay can run the same list again. Clears are the exception: clear just leaves one at the end
 * of the list, and it reaches the renderer when the next fill, copy or clip calls flushClear. The
 * order in ops_ is the order of drawing, and begin or reset empties it.
 */
#include "engine/backend/sdl/SdlDrawList.h"

namespace engine {

void SdlDrawList::begin(SDL_Color colour) {
    // Emptied first, so that the clip call finds no old clear to flush. A replay of this frame
    // then starts by lifting whatever clip the target had.
    ops_.clear();
    clip(nullptr);
    clear(colour);
}

void SdlDrawList::clear(SDL_Color colour) {
    // A clear right after a clear (the frame's, then a backdrop colour over the whole window)
    // takes its place: one pass over the pixels, not two.
    if (!ops_.empty() && ops_.back().kind == Kind::Clear) {
        ops_.back().colour = colour;
        return;
    }
    ops_.push_back(Op{Kind::Clear, colour, nullptr, {}, {}, 0, {}, SDL_FLIP_NONE});
}

void SdlDrawList::flushClear() {
    // The clear stays in ops_ for replay; it counts as waiting until another step is appended
    // behind it.
    if (!ops_.empty() && ops_.back().kind == Kind::Clear) run(ops_.back());
}

void SdlDrawList::fill(const SDL_FRect& rect, SDL_Color colour) {
    flushClear();
    ops_.push_back(Op{Kind::Fill, colour, nullptr, {}, rect, 0, {}, SDL_FLIP_NONE});
    run(ops_.back());
}

void SdlDrawList::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                       double angle, SDL_FPoint pivot, SDL_RendererFlip flip, SDL_Color mod,
                       bool blend) {
    flushClear();
    ops_.push_back(Op{Kind::Copy, mod, texture, src, dst, angle, pivot, flip, blend});
    run(ops_.back());
}

void SdlDrawList::clip(const SDL_Rect* rect) {
    flushClear();
    // The rectangle is copied into src, so the caller's need not outlive this call.
    ops_.push_back(Op{rect ? Kind::Clip : Kind::NoClip,
                      {},
                      nullptr,
                      rect ? *rect : SDL_Rect{},
                      {},
                      0,
                      {},
                      SDL_FLIP_NONE});
    run(ops_.back());
}

void SdlDrawList::replay() {
    // Goes straight to run, so nothing is appended while ops_ is being walked.
    for (const Op& op : ops_) run(op);
}

void SdlDrawList::run(const Op& op) {
    const SDL_Color& c = op.colour;
    switch (op.kind) {
        case Kind::Clear:
            // Alpha is 255 whatever colour.a holds.
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            SDL_RenderClear(renderer_);
            break;
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &op.dst);
            break;
        case Kind::Copy:
            // Blend mode and mods are state of the texture, which several steps may share, so each
            // copy sets them anew.
            SDL_SetTextureBlendMode(op.texture,
                                    op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(op.texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(op.texture, c.a);
            // Unturned and unmirrored art takes the plain copy: a software renderer then blits
            // it straight, without making a turned copy first.
            if (op.angle == 0 && op.flip == SDL_FLIP_NONE)
                SDL_RenderCopyF(renderer_, op.texture, &op.src, &op.dst);
            else
                SDL_RenderCopyExF(renderer_, op.texture, &op.src, &op.dst, op.angle, &op.pivot,
                                  op.flip);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(renderer_, &op.src);
            break;
        case Kind::NoClip:
            SDL_RenderSetClipRect(renderer_, nullptr);
            break;
    }
}

}  // namespace engine
