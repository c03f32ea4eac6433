/*
 * Shifts or scales an object by the room the screen has beyond the 1000 x 600 canvas. OnEnable
 * registers the anchor with the UI system and applies it for the current screen. The amount
 * applied last is remembered, so apply changes the transform only by the difference and leaves
 * moves made by others in place.
 */
#include "engine/ui/Anchor.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
const char* const kEdges[] = {"left",     "right",      "top",         "bottom",  "topLeft",
                              "topRight", "bottomLeft", "bottomRight", "stretch", "cover"};
}

void Anchor::check(Anchor& a, LoadContext& ctx, const std::string& where) {
    if (std::find(std::begin(kEdges), std::end(kEdges), a.edge) == std::end(kEdges))
        ctx.error(where + "/edge",
                  "edge is one of left, right, top, bottom, topLeft, topRight, bottomLeft, "
                  "bottomRight, stretch, cover");
}

void Anchor::OnEnable() {
    engine().ui().addAnchor(*this);
    apply(engine().renderer().visibleCanvas());
}

void Anchor::OnDisable() {
    engine().ui().removeAnchor(*this);
}

void Anchor::apply(Vec2 visible) {
    // Extra room on each side: a visible width of 1300 gives 150, and a screen smaller than the
    // canvas gives 0.
    const Vec2 extra{std::max(0.f, visible.x - Canvas::kWidth) * 0.5f,
                     std::max(0.f, visible.y - Canvas::kHeight) * 0.5f};
    Vec2 offset;
    Vec2 scale{1, 1};
    const std::string& e = edge;
    if (e == "stretch" || e == "cover") {
        scale = {(Canvas::kWidth + 2 * extra.x) / Canvas::kWidth,
                 (Canvas::kHeight + 2 * extra.y) / Canvas::kHeight};
        if (e == "cover") scale.x = scale.y = std::max(scale.x, scale.y);
    } else {
        if (e == "left" || e == "topLeft" || e == "bottomLeft") offset.x = -extra.x;
        if (e == "right" || e == "topRight" || e == "bottomRight") offset.x = extra.x;
        if (e == "top" || e == "topLeft" || e == "topRight") offset.y = extra.y;
        if (e == "bottom" || e == "bottomLeft" || e == "bottomRight") offset.y = -extra.y;
    }
    Transform& t = transform();
    // When the extra room shrinks from 150 to 100, a "left" offset goes from -150 to -100 and the
    // object moves by +50.
    if (offset.x != appliedOffset_.x || offset.y != appliedOffset_.y) {
        t.localPosition.x += offset.x - appliedOffset_.x;
        t.localPosition.y += offset.y - appliedOffset_.y;
        appliedOffset_ = offset;
    }
    if (scale.x != appliedScale_.x || scale.y != appliedScale_.y) {
        t.localScale.x *= scale.x / appliedScale_.x;
        t.localScale.y *= scale.y / appliedScale_.y;
        appliedScale_ = scale;
    }
}

void Anchor::mirror() {
    static const std::pair<const char*, const char*> kSides[] = {
        {"left", "right"}, {"topLeft", "topRight"}, {"bottomLeft", "bottomRight"}};
    for (auto& [a, b] : kSides) {
        // The break keeps the next test from turning the edge back.
        if (edge == a) {
            edge = b;
            break;
        }
        if (edge == b) {
            edge = a;
            break;
        }
    }
    // The resting place mirrors; the screen's extra width is then added on the new side.
    Transform& t = transform();
    // With 150 extra, a "left" object at -550 rests at -400, so it goes to 400; the offset is
    // cleared first because apply adds only the difference, then "right" brings it to 550.
    const float rest = t.localPosition.x - appliedOffset_.x;
    t.localPosition.x = -rest;
    appliedOffset_.x = 0;
    apply(engine().renderer().visibleCanvas());
}

}  // namespace engine
