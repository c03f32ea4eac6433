#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Draws a sprite at its object's world placement. Layers come from the content's sorting
/// layer list; within a layer, higher order draws on top.
class SpriteRenderer final : public Component {
public:
    SpriteRef sprite;
    Color color;
    std::string sortingLayer = "Default";
    int order = 0;
    /// World size; zero means the sprite's own size (100 px per unit).
    Vec2 size;

    [[nodiscard]] int layerIndex() const { return layerIndex_; }
    void setSortingLayer(const std::string& name);

    void Awake() override;

    static void check(SpriteRenderer& r, LoadContext& ctx, const std::string& where);

private:
    int layerIndex_ = 0;
};

}  // namespace engine
