#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/enemies/BossChallengeTable.h"

namespace game {

/// The boss challenge screen's list and caption: a mark on every beaten boss and the next
/// fight's boss and prize.
class BossChallengeBoard final : public engine::Component {
public:
    BossChallengeTable table;
    /// One per boss, in order: the list's name of that boss, written from the table.
    std::vector<engine::Ref<engine::Text>> listNames;
    /// One per boss, in order: shown once that boss is beaten.
    std::vector<engine::Ref<engine::GameObject>> beatenMarks;
    engine::Ref<engine::Text> txtNext;
    engine::Ref<engine::Text> txtPrize;
    /// The prize line, hidden once there is no boss left to fight.
    engine::Ref<engine::GameObject> prizeRow;

    void Start() override;
};

}  // namespace game
