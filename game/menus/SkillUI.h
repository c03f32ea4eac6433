#pragma once

#include "engine/scene/Component.h"

namespace game {

/// The hub's skill panel; its rows are SkillElementUI. Closing it hides every row.
class SkillUI final : public engine::Component {
public:
    void OnClose();
};

}  // namespace game
