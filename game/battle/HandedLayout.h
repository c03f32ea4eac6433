#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

/// Puts the battle's touch pads where the player's hands want them: for the left-handed
/// setting the walk pad goes to the right edge and the action pad to the left, its buttons in
/// mirror order so the big strike button stays nearest the edge. It follows the setting when it
/// changes during the battle (the pause panel's settings).
class HandedLayout final : public engine::Component {
public:
    engine::Ref<engine::GameObject> walkPad;
    engine::Ref<engine::GameObject> actionPad;

    void OnEnable() override;
    void LateUpdate() override;

    [[nodiscard]] bool leftHanded() const { return mirrored_; }

private:
    void follow();
    void mirror();
    bool mirrored_ = false;
    int seenRevision_ = -1;
};

}  // namespace game
