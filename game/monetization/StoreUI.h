#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

/// The hub's gem store panel: one button per pack, each passed on to the Purchaser. When the
/// panel opens it writes each pack's gems and, once the store has answered, its price as the
/// store lists it.
class StoreUI final : public engine::Component {
public:
    /// One per pack, in pack order.
    std::vector<engine::Ref<engine::Text>> gemTexts;
    std::vector<engine::Ref<engine::Text>> priceTexts;

    void OnEnable() override;

    void Buy2Dollar();
    void Buy5Dollar();
    void Buy10Dollar();
    void Buy20Dollar();
    void Buy50Dollar();
    void Close();
};

}  // namespace game
