#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The gem balance label, kept up to date by "UpdateGem", with a store button beside it.
class GemValueUI final : public engine::Component {
public:
    engine::Ref<engine::Text> txtValue;

    void Start() override;
    void UpdateGemUI();
    void OpenStoreUI();
};

}  // namespace game
