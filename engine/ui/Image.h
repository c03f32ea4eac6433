#pragma once

#include <string>

#include "engine/content/Assets.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A UI picture (or a plain colour box when it has no sprite), with an optional fill:
/// "horizontal" fills from the left, "vertical" from the bottom.
class Image final : public Component {
public:
    SpriteRef sprite;
    Color color;
    Vec2 size{100, 100};
    float fillAmount = 1;
    std::string fillMethod = "none";

    static void check(Image& i, LoadContext& ctx, const std::string& where);
};

}  // namespace engine
