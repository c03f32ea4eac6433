#pragma once

#include <string>

#include "engine/content/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Keeps a UI object at an edge of the screen rather than of the 1000 x 600 canvas. On a screen
/// wider than the view (or taller) the canvas reaches past the view into the bars; an anchored
/// object moves out by the same amount:
///   "left", "right", "top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight"
///     move the object with that edge or corner;
///   "stretch" scales it to cover the whole screen (a plain backdrop or a panel's dim);
///   "cover" scales it evenly until it covers the screen (a picture, cropped, never squashed).
/// The anchor adds only its own offset and scale, so animation and code may still move the object.
class Anchor final : public Component {
public:
    std::string edge = "left";

    void OnEnable() override;
    void OnDisable() override;

    /// Re-applies for a screen that shows `visible` canvas units (at least 1000 x 600).
    void apply(Vec2 visible);
    /// Moves the object to the mirror place across the canvas's middle and anchors it to the
    /// other side ("left" becomes "right", "bottomLeft" "bottomRight"): a left-handed layout.
    void mirror();

    static void check(Anchor& a, LoadContext& ctx, const std::string& where);

private:
    Vec2 appliedOffset_;
    Vec2 appliedScale_{1, 1};
};

}  // namespace engine
