#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/AsyncLoad.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Scheduler.h"

namespace game {

/// The world map: one page of level buttons per world with paging between them, the way back to
/// the hub (the back button, which the back key presses: Escape, pad B, the phone's back), and,
/// once a level is chosen, the loading overlay while the battle loads behind it.
class UIMapManager final : public engine::Component {
public:
    engine::Ref<engine::GameObject> levelLoadScene;
    /// One page per world, in world order; at least five.
    std::vector<engine::Ref<engine::GameObject>> selected_Island_Level;
    engine::Ref<engine::GameObject> btnNextWorld;
    engine::Ref<engine::GameObject> btnBackWorld;

    /// The world whose page is shown, 1 to 5.
    int worldID = 1;

    void Awake() override;
    void OnDisable() override;

    void NextWorld();
    void BackWorld();
    void BackMenu();
    void OnPlay();
    /// Waits half a second, then loads the battle in the background and lets it take over
    /// once it is ready.
    engine::Sequence LevelLoad();

    /// The battle's background load once it has begun (the overlay's bar follows it), or nullptr.
    [[nodiscard]] const engine::AsyncLoad* sceneLoad() const { return load_.get(); }

private:
    void showPage(int world, bool shown);
    std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace game
