#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// Shows how many enemies the battle still needs to see fall (the boss included on a boss
/// level): `label` followed by the number.
class EnemyCountUI final : public engine::Component {
public:
    engine::Ref<engine::Text> countText;
    std::string label = "Enemies ";

    void LateUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace game
