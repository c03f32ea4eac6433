/*
 * Hides a panel by deactivating the object that carries this component.
 */
#include "game/core/PanelCloser.h"

namespace game {

void PanelCloser::Close() {
    gameObject().setActive(false);
}

}  // namespace game
