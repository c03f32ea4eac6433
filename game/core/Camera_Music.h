#pragma once

#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace game {

/// The sound on/off toggle. Remembers the choice under "MUTE" and silences music and effects.
class Camera_Music final : public engine::Component {
public:
    engine::SpriteRef spriteNomar;
    engine::SpriteRef spriteMute;
    engine::Ref<engine::Image> musicImage;

    void Start() override;
    void LateUpdate() override;
    void OnMusic();

    [[nodiscard]] int muteState() const { return isMute; }

private:
    void show(const engine::SpriteRef& sprite);
    int isMute = 0;
    int seenRevision_ = -1;
};

}  // namespace game
