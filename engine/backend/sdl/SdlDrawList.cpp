#include "engine/backend/sdl/SdlDrawList.h"

#include <algorithm>

namespace engine {

namespace {

bool sameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool SdlDrawList::Op::operator==(const Op& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
        case Kind::Clear:
            return sameColour(colour, o.colour);
        case Kind::Fill:
            return sameColour(colour, o.colour) && sameRect(dst, o.dst);
        case Kind::Copy:
            return serial == o.serial && sameColour(colour, o.colour) && sameRect(src, o.src) &&
                   sameRect(dst, o.dst) && angle == o.angle && pivot.x == o.pivot.x &&
                   pivot.y == o.pivot.y && flip == o.flip && blend == o.blend;
        case Kind::Clip:
            return sameRect(src, o.src);
        case Kind::NoClip:
            return true;
    }
    return false;
}

void SdlDrawList::begin(SDL_Color colour) {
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
    push(Op{Kind::Clear, colour, nullptr, 0, {}, {}, 0, {}, SDL_FLIP_NONE});
}

void SdlDrawList::fill(const SDL_FRect& rect, SDL_Color colour) {
    push(Op{Kind::Fill, colour, nullptr, 0, {}, rect, 0, {}, SDL_FLIP_NONE});
}

void SdlDrawList::copy(const SdlTextureLru::Item& texture, const SDL_Rect& src,
                       const SDL_FRect& dst, double angle, SDL_FPoint pivot, SDL_RendererFlip flip,
                       SDL_Color mod, bool blend) {
    push(Op{Kind::Copy, mod, texture.texture, texture.serial, src, dst, angle, pivot, flip, blend});
}

void SdlDrawList::clip(const SDL_Rect* rect) {
    push(Op{rect ? Kind::Clip : Kind::NoClip,
            {},
            nullptr,
            0,
            rect ? *rect : SDL_Rect{},
            {},
            0,
            {},
            SDL_FLIP_NONE});
}

bool SdlDrawList::sameAsShown() const {
    return ops_.size() == shown_.size() && std::equal(ops_.begin(), ops_.end(), shown_.begin());
}

void SdlDrawList::draw() {
    for (const Op& op : ops_) run(op);
    shown_.swap(ops_);
}

void SdlDrawList::replay() {
    for (const Op& op : shown_) run(op);
}

void SdlDrawList::reset() {
    ops_.clear();
    shown_.clear();
}

void SdlDrawList::run(const Op& op) {
    const SDL_Color& c = op.colour;
    switch (op.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            SDL_RenderClear(renderer_);
            break;
        case Kind::Fill:
            // An opaque fill replaces what is under it: blending it costs a software renderer
            // many times more, for the same pixels.
            SDL_SetRenderDrawBlendMode(renderer_,
                                       c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &op.dst);
            break;
        case Kind::Copy:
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
