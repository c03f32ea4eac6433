/*
 * Finds a button by object path and, if it can be pressed, runs press and release on it back to
 * back.
 */
#include "engine/ui/Click.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace engine {

bool click(Engine& engine, const std::string& path) {
    GameObject* obj = engine.find(path);
    Button* b = obj ? obj->getComponent<Button>() : nullptr;
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    b->press();
    b->release(true);
    return true;
}

}  // namespace engine
