#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;
class Engine;
class GameObject;

/// Routes pointers, touches and bound keys to buttons.
class UISystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}

    void add(Button& b);
    void remove(Button& b);

    /// Positions in canvas units.
    void pointerDown(int pointerId, Vec2 canvasPos);
    void pointerUp(int pointerId, Vec2 canvasPos);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);

    /// The topmost active button under a canvas point (interactable or not), or nullptr.
    [[nodiscard]] Button* hit(Vec2 canvasPos) const;
    /// Canvas-space rectangle of a button.
    [[nodiscard]] static Rect bounds(const Button& b);

private:
    Engine& engine_;
    std::vector<Button*> buttons_;
    std::map<int, Ref<Button>> pointers_;
    std::map<std::string, std::vector<Ref<Button>>> keys_;
};

}  // namespace engine
