/*
 * Owns the root objects of a scene. adopt and release move a whole tree in or out and set scene_
 * on its root alone; neither runs lifecycle hooks.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

Scene::~Scene() {
    // Later roots may point at earlier ones; free in reverse creation order.
    while (!roots_.empty()) roots_.pop_back();
}

GameObject& Scene::adopt(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->scene_ = this;
    GameObject& ref = *root;
    roots_.push_back(std::move(root));
    return ref;
}

std::unique_ptr<GameObject> Scene::release(GameObject& root) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it)
        if (it->get() == &root) {
            auto out = std::move(*it);
            roots_.erase(it);
            out->scene_ = nullptr;
            return out;
        }
    // Not a root of this scene: nothing changes and the caller gets null.
    return nullptr;
}

GameObject* Scene::find(const std::string& path) const {
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    // Root names may repeat, so a root that lacks the rest of the path does not end the search.
    // Without a slash the rest is empty and the root itself is the hit.
    for (auto& r : roots_)
        if (r->name() == first)
            if (GameObject* hit = r->find(rest)) return hit;
    return nullptr;
}

}  // namespace engine
