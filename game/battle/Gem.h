#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The gem pickup dropped by fallen enemies (tag "Gem", pool "Gem"). Loose gems go back to the
/// pool when a battle ends.
class Gem final : public engine::Component {
public:
    void Awake() override;
    /// Returns the gem to its pool if it is lying in play; a parked gem is left alone.
    void Reset();
};

}  // namespace game
