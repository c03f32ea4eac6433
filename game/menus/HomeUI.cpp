/*
 * Switches the panels of the home screen: an Open method hides the other panels, then shows its
 * own if it has one. An empty panel reference is skipped. Start also ties OpenStoreUI to the event
 * of that name, so the store can be opened without a reference to this object.
 */
#include "game/menus/HomeUI.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"

namespace game {

namespace {
void hide(const engine::Ref<engine::GameObject>& panel) {
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}
void show(const engine::Ref<engine::GameObject>& panel) {
    if (engine::GameObject* p = panel.get()) p->setActive(true);
}
}  // namespace

void HomeUI::Awake() {
    if (engine::Camera* cam = engine::Camera::main(engine())) cam->aspect = 1.6666666f;
    // The time scale belongs to the engine, so one left at 0 would otherwise keep this scene
    // frozen.
    engine().time().timeScale = 1;
}

void HomeUI::Start() {
    EventManager::StartListening(EventName::OpenStoreUI, Listener::of<&HomeUI::OpenStoreUI>(this));
}

void HomeUI::OpenStoreUI() {
    hide(teamUI);
    hide(skillUI);
    hide(upgradeUI);
    show(storeUI);
}

// Quests have no panel here, so this only closes the four.
void HomeUI::OpenQuestUI() {
    hide(teamUI);
    hide(skillUI);
    hide(upgradeUI);
    hide(storeUI);
}

void HomeUI::OpenSkillUI() {
    hide(teamUI);
    hide(upgradeUI);
    hide(storeUI);
    show(skillUI);
}

void HomeUI::OpenUpgradeUI() {
    hide(teamUI);
    hide(skillUI);
    hide(storeUI);
    show(upgradeUI);
}

void HomeUI::OpenTeamUI() {
    hide(skillUI);
    hide(upgradeUI);
    hide(storeUI);
    show(teamUI);
}

void HomeUI::LoadMap() {
    engine().loadScene(scenes::Level);
}

}  // namespace game
