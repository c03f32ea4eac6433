#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

/// A picture from content/sprites (SVG or PNG). World size is its native size at 100 px per unit.
struct SpriteAsset {
    std::string name;  ///< path under content/sprites without extension, e.g. "home/gem"
    std::string path;  ///< file on disk
    Vec2 nativeSize;   ///< pixels, from the file's own width and height
    [[nodiscard]] Vec2 worldSize() const { return nativeSize * 0.01f; }
};

}  // namespace engine
