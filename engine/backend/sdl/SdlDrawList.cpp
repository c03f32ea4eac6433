#include "engine/backend/sdl/SdlDrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/backend/sdl/SdlReadyCopies.h"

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

/// Every pixel a float rectangle may touch: its whole-pixel bounds, and margin more (for the
/// smoothing at the edges of turned art).
PixelRect outer(const SDL_FRect& r, int margin = 0) {
    return {static_cast<int>(std::floor(r.x)) - margin, static_cast<int>(std::floor(r.y)) - margin,
            static_cast<int>(std::ceil(r.x + r.w)) + margin,
            static_cast<int>(std::ceil(r.y + r.h)) + margin};
}

/// The pixels a float rectangle surely fills whole: inside its edges, and inside the rectangle
/// a software renderer makes of it (which drops the fractions of position and size).
PixelRect inner(const SDL_FRect& r) {
    const PixelRect exact{static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(r.y)),
                          static_cast<int>(std::floor(r.x + r.w)),
                          static_cast<int>(std::floor(r.y + r.h))};
    const int tx = static_cast<int>(r.x), ty = static_cast<int>(r.y);
    return exact.intersect({tx, ty, tx + static_cast<int>(r.w), ty + static_cast<int>(r.h)});
}

/// The bounds of dst turned by angleDeg (clockwise on screen) about pivot (from dst's corner).
SDL_FRect turnedBounds(const SDL_FRect& dst, double angleDeg, SDL_FPoint pivot) {
    const double a = angleDeg * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const double px = dst.x + pivot.x, py = dst.y + pivot.y;
    double x0 = px, y0 = py, x1 = px, y1 = py;
    for (const auto& [cx, cy] : {std::pair<double, double>{dst.x, dst.y},
                                 {dst.x + dst.w, dst.y},
                                 {dst.x, dst.y + dst.h},
                                 {dst.x + dst.w, dst.y + dst.h}}) {
        const double x = px + (cx - px) * c - (cy - py) * s;
        const double y = py + (cx - px) * s + (cy - py) * c;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
            static_cast<float>(y1 - y0)};
}

PixelRect toPixels(const SDL_Rect& r) {
    return {r.x, r.y, r.x + r.w, r.y + r.h};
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
    next_.ops.clear();
    clip(nullptr);
    clear(colour);
}

void SdlDrawList::clear(SDL_Color colour) {
    // A clear right after a clear (the frame's, then a backdrop colour over the whole window)
    // takes its place: one pass over the pixels, not two.
    if (!next_.ops.empty() && next_.ops.back().kind == Kind::Clear) {
        next_.ops.back().colour = colour;
        return;
    }
    push(Op{Kind::Clear, colour, nullptr, 0, {}, {}, 0, {}, SDL_FLIP_NONE});
}

void SdlDrawList::fill(const SDL_FRect& rect, SDL_Color colour) {
    push(Op{Kind::Fill, colour, nullptr, 0, {}, rect, 0, {}, SDL_FLIP_NONE});
}

void SdlDrawList::copy(const SdlTextureLru::Item& texture, const SDL_Rect& src,
                       const SDL_FRect& dst, double angle, SDL_FPoint pivot, SDL_RendererFlip flip,
                       SDL_Color mod, bool blend, bool spinning) {
    // Turned about the middle (cropped art turns about another point: drawn as asked).
    const bool centred =
        std::abs(pivot.x - dst.w * 0.5f) < 0.01f && std::abs(pivot.y - dst.h * 0.5f) < 0.01f;
    if (copies_ && (angle == 0 || centred)) {
        SDL_FRect at{};
        if (const SdlTextureLru::Item* ready =
                copies_->get({&texture, src, dst, angle, flip, mod, spinning}, at)) {
            push(Op{Kind::Copy,
                    {255, 255, 255, 255},
                    ready->texture,
                    ready->serial,
                    {0, 0, ready->width, ready->height},
                    at,
                    0,
                    {},
                    SDL_FLIP_NONE,
                    blend || !ready->opaque});
            return;
        }
    }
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
    return next_.ops.size() == shown_.ops.size() &&
           std::equal(next_.ops.begin(), next_.ops.end(), shown_.ops.begin());
}

void SdlDrawList::plan(Frame& f, int width, int height) const {
    f.width = width;
    f.height = height;
    const PixelRect whole{0, 0, width, height};
    f.steps.resize(f.ops.size());
    PixelRect clip = whole;
    for (size_t i = 0; i < f.ops.size(); ++i) {
        Op& op = f.ops[i];
        FrameStep& step = f.steps[i];
        step = {};
        switch (op.kind) {
            case Kind::Clip:
                clip = toPixels(op.src).intersect(whole);
                break;
            case Kind::NoClip:
                clip = whole;
                break;
            case Kind::Clear:
                step.reach = step.covers = whole;
                break;
            case Kind::Fill:
                step.reach = outer(op.dst).intersect(clip);
                if (op.colour.a == 255) step.covers = inner(op.dst).intersect(clip);
                break;
            case Kind::Copy:
                // Turned art reaches its turned bounds, and a pixel more for the smoothing.
                step.reach = (op.angle == 0 ? outer(op.dst)
                                            : outer(turnedBounds(op.dst, op.angle, op.pivot), 2))
                                 .intersect(clip);
                if (!op.blend && op.angle == 0) step.covers = inner(op.dst).intersect(clip);
                break;
        }
        op.clip = clip;
    }
    hideCovered(f.steps);
}

const std::vector<PixelRect>& SdlDrawList::draw(int width, int height, bool onTarget) {
    plan(next_, width, height);
    const PixelRect whole{0, 0, width, height};
    parts_.assign(1, whole);
    if (onTarget && shown_.width == width && shown_.height == height) {
        const auto changed = changedParts(shown_.steps, next_.steps, [&](size_t i, size_t j) {
            return shown_.ops[i] == next_.ops[j] && shown_.ops[i].clip == next_.ops[j].clip;
        });
        if (changed) {
            // A few rectangles, each drawn with every step that touches it; past half of the
            // target, drawing it whole costs about the same.
            constexpr size_t kMaxParts = 8;
            std::vector<PixelRect> parts = mergeRects(*changed, kMaxParts);
            long long area = 0;
            for (auto& r : parts) {
                r = wholeScaledSteps(next_, r).intersect(whole);
                area += r.area();
            }
            if (area * 2 <= whole.area()) parts_ = std::move(parts);
        }
    }
    for (const PixelRect& part : parts_) drawPart(next_, part);
    std::swap(shown_, next_);
    return parts_;
}

PixelRect SdlDrawList::wholeScaledSteps(const Frame& f, PixelRect part) {
    // A software renderer samples a scaled copy from where its clip starts: cut by a part, it
    // would come out a fraction of a pixel off from the copy drawn whole. So a part holds each
    // scaled step it touches whole (which may bring in more).
    for (bool grown = true; grown;) {
        grown = false;
        for (size_t i = 0; i < f.ops.size(); ++i) {
            const Op& op = f.ops[i];
            const PixelRect& reach = f.steps[i].reach;
            if (op.kind != Kind::Copy || f.steps[i].hidden || !reach.overlaps(part) ||
                part.contains(reach))
                continue;
            const bool scaled =
                static_cast<int>(op.dst.w) != op.src.w || static_cast<int>(op.dst.h) != op.src.h;
            if (!scaled) continue;
            part = part.hull(reach);
            grown = true;
        }
    }
    return part;
}

void SdlDrawList::replay() {
    drawPart(shown_, {0, 0, shown_.width, shown_.height});
}

void SdlDrawList::reset() {
    next_.ops.clear();
    shown_ = Frame{};
}

void SdlDrawList::drawPart(const Frame& f, const PixelRect& part) {
    const PixelRect whole{0, 0, f.width, f.height};
    PixelRect clip{-1, -1, -1, -1};
    for (size_t i = 0; i < f.ops.size(); ++i) {
        const Op& op = f.ops[i];
        const FrameStep& step = f.steps[i];
        if (step.hidden || !step.reach.overlaps(part)) continue;
        const PixelRect c = op.clip.intersect(part);
        if (!(c == clip)) {
            clip = c;
            const SDL_Rect r{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
            SDL_RenderSetClipRect(renderer_, &r);
        }
        run(op, part, whole);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlDrawList::run(const Op& op, const PixelRect& part, const PixelRect& whole) {
    const SDL_Color& c = op.colour;
    switch (op.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            if (part == whole) {
                SDL_RenderClear(renderer_);
            } else {
                // A clear ignores the clip: a part of the target is filled instead.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                const SDL_Rect r{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
                SDL_RenderFillRect(renderer_, &r);
            }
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
        case Kind::NoClip:
            break;  // each step is drawn in its own clip
    }
}

}  // namespace engine
