#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace engine {

/// A bar that shows value out of maxValue, filling from the left. An interactable slider with a
/// Button on the same object is also a control: a press or a drag sets the value from where the
/// pointer is along the bar, and the gamepad's left and right move it by step while it has the
/// focus. Every change calls onValueChanged (read the new value from the slider).
class Slider final : public Component {
public:
    float maxValue = 1;
    float value = 0;
    Vec2 size{300, 24};
    Color backColor = Color::rgba8(20, 20, 30, 200);
    Color fillColor = Color::rgba8(80, 200, 120);
    SpriteRef fillSprite;
    /// A knob drawn where the fill ends (interactable sliders), handleSize canvas units.
    SpriteRef handleSprite;
    Vec2 handleSize{40, 40};
    bool interactable = false;
    /// Change per gamepad press; 0 means a tenth of maxValue.
    float step = 0;
    std::vector<OpBinding> onValueChanged;

    [[nodiscard]] float normalized() const {
        return maxValue > 0 ? clampf(value / maxValue, 0.f, 1.f) : 0.f;
    }
    /// Clamps to [0, maxValue]; calls onValueChanged when the value moved.
    void setValue(float v);
    /// Sets the value from a canvas x position along the bar.
    void setFromCanvasX(float x);
    /// Moves by `steps` gamepad steps.
    void nudge(int steps);
};

}  // namespace engine
