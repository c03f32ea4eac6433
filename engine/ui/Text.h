#pragma once

#include <string>

#include "engine/content/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A line of UI text inside a box.
class Text final : public Component {
public:
    std::string text;
    float fontSize = 32;  ///< canvas units
    Color color;
    Vec2 size{300, 60};
    std::string align = "center";  ///< left, center or right
    bool outline = true;
    bool bold = true;

    static void check(Text& t, LoadContext& ctx, const std::string& where);
};

}  // namespace engine
