#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class UIMapManager;

/// The loading overlay's bar: it follows the world map's background load of the battle, from
/// empty while the load waits to begin to full when the battle takes over.
class LoadingBarUI final : public engine::Component {
public:
    engine::Ref<UIMapManager> map;
    engine::Ref<engine::Slider> bar;
    /// Optional: the same progress in whole percent ("45%").
    engine::Ref<engine::Text> percentTxt;
    /// Optional: names the level being loaded ("LEVEL 7").
    engine::Ref<engine::Text> levelTxt;

    void OnEnable() override;
    void Update() override;

private:
    void show(float progress);
};

}  // namespace game
