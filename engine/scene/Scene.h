#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

/// A set of root objects loaded together. The engine keeps the active scene and one more for
/// objects that survive scene loads.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    GameObject& adopt(std::unique_ptr<GameObject> root);
    /// Takes a root out of this scene (to move it elsewhere).
    std::unique_ptr<GameObject> release(GameObject& root);
    /// The first root of that name, or the object at a "Root/Child" path.
    [[nodiscard]] GameObject* find(const std::string& path) const;

private:
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
