#pragma once

#include "engine/content/Assets.h"
#include "engine/scene/Component.h"

namespace engine {

/// Loops a music clip while its object lives. The same clip already playing carries on
/// across scene loads instead of starting over.
class MusicPlayer final : public Component {
public:
    ClipRef clip;
    void Start() override;
};

}  // namespace engine
