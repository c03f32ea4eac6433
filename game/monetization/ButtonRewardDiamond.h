#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace game {

/// A reward button: interactable only while its kind of ad is ready; its click starts the ad.
class ButtonRewardDiamond final : public engine::Component {
public:
    enum class RewardType : int32_t { Inter = 0, Video = 1, OffWall = 2 };

    RewardType type = RewardType::Video;
    engine::Ref<engine::Button> buttonWatch;

    void Start() override;
    void Update() override;

    void OnShowVideo();
    void OnShowVideoX2();
    void OnShowInter();
    void OnShowOffWall() {}
};

}  // namespace game
