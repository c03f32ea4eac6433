#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Lets a panel close itself by switching its own object off.
class PanelCloser final : public engine::Component {
public:
    void Close();
};

}  // namespace game
