#pragma once

#include <memory>
#include <string>

namespace engine {

/// A scene loading in the background. progress climbs to 0.9 and waits there while
/// allowSceneActivation is false; once allowed, the scene replaces the active one at the end
/// of that frame and isDone turns true (progress 1).
class AsyncLoad {
public:
    bool allowSceneActivation = true;
    [[nodiscard]] float progress() const { return progress_; }
    [[nodiscard]] bool isDone() const { return done_; }
    [[nodiscard]] const std::string& sceneName() const { return scene_; }

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    int framesLoading_ = 0;
    double startedAt_ = 0;  ///< unscaled time
};

}  // namespace engine
