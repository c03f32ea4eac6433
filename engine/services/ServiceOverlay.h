#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

/// What a platform service may show over the game: the local ad and purchase services draw
/// their own screens here. A phone's real services show native screens and keep every default.
class ServiceOverlay {
public:
    virtual ~ServiceOverlay() = default;

    /// Real seconds since the last frame, also while the game's time is stopped. Services send
    /// their notifications to the game from here, on the frame loop.
    virtual void tick(float /*dt*/) {}
    /// Drawn after the UI, in canvas units, unclipped: Renderer::screenInCanvas() is the whole
    /// window, which is wider or taller than the 1000 x 600 view when the view is letterboxed.
    virtual void draw(Renderer& /*renderer*/) {}
    /// A screen that covers the game: the game's time and sound stop and its input goes nowhere.
    [[nodiscard]] virtual bool coversGame() const { return false; }
    /// A pointer in canvas units, with the whole window in canvas units; true when the overlay
    /// took it (the UI then never sees it).
    virtual bool pointerDown(Vec2 /*canvas*/, const Rect& /*screen*/) { return false; }
    virtual bool pointerUp(Vec2 /*canvas*/, const Rect& /*screen*/) { return false; }
    /// Taps one of the overlay's buttons by name ("ads.close", "store.buy"), as a script or a
    /// test does. False when no such button is showing or it cannot be pressed yet.
    virtual bool pressButton(const std::string& /*name*/) { return false; }
};

}  // namespace engine
