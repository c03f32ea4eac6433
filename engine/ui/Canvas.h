#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Root of a UI tree. Everything below it is placed in canvas units: a 1000 x 600 reference
/// screen with its origin in the middle and y up, scaled to the letterboxed view.
class Canvas final : public Component {
public:
    /// Higher draws later (on top).
    int sortOrder = 0;
    static constexpr float kWidth = 1000;
    static constexpr float kHeight = 600;
};

}  // namespace engine
