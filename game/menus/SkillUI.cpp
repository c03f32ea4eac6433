/*
 * Closes the skill panel by deactivating the object it sits on.
 */
#include "game/menus/SkillUI.h"

#include "engine/scene/GameObject.h"

namespace game {

void SkillUI::OnClose() {
    gameObject().setActive(false);
}

}  // namespace game
