#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SpriteAsset;

/// A sprite that a screen draws, and how large: its size in pixels is this times the height of
/// the view in pixels.
struct SpriteToPrepare {
    const SpriteAsset* sprite = nullptr;
    Vec2 perViewHeight;
    bool hidden = false;  ///< on an object that starts switched off (a panel shown later)
};

/// What a screen will draw, known before it shows, so its rasters can be made ahead.
struct ScreenSprites {
    float aspect = 5.f / 3.f;  ///< of its camera
    std::vector<SpriteToPrepare> sprites;
    /// The sprites' sizes in a window of this many pixels.
    template <class Fn>
    void forEachIn(Vec2 outputSize, Fn&& fn) const {
        const float viewHeight =
            std::min(outputSize.y, aspect > 0 ? outputSize.x / aspect : outputSize.y);
        for (const SpriteToPrepare& s : sprites) fn(s, s.perViewHeight * viewHeight);
    }
};

}  // namespace engine
