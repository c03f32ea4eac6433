/*
 * Loads whichever scene the component's text field names.
 */
#include "game/core/SceneLink.h"

#include "engine/Engine.h"

namespace game {

void SceneLink::Load() {
    engine().loadScene(engine::SceneName(scene));
}

}  // namespace game
