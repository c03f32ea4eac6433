#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Anchor;
class Button;
class Engine;
class GameObject;

/// Routes pointers, touches, bound keys and the gamepad to buttons, keeps the menu focus and
/// lays anchored objects out against the screen's edges.
class UISystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}

    void add(Button& b);
    void remove(Button& b);
    void addAnchor(Anchor& a);
    void removeAnchor(Anchor& a);

    /// Positions in canvas units.
    void pointerDown(int pointerId, Vec2 canvasPos);
    void pointerUp(int pointerId, Vec2 canvasPos);
    /// Drags the interactable slider under a held pointer.
    void pointerMove(int pointerId, Vec2 canvasPos);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    /// A logical gamepad button went down or up. Buttons bound to it (Button::pad) take it;
    /// otherwise it drives the menu focus: the directions move it (or a focused slider), "A"
    /// presses the focused button, "B" acts as the back key. The first press on a screen only
    /// shows where the focus is.
    void padDown(const std::string& button);
    void padUp(const std::string& button);
    /// Lets go of every button held by a key or the gamepad, without clicking (focus lost).
    void releaseHeld();

    /// Once a frame before input: re-applies anchors when the screen changed shape (or a new
    /// scene brought its camera). An anchor being enabled applies itself at once.
    void layout();
    /// The next layout applies every anchor again (a scene change; a camera's aspect changed).
    void invalidateLayout() { layoutDirty_ = true; }

    /// The topmost active button under a canvas point (interactable or not), or nullptr.
    [[nodiscard]] Button* hit(Vec2 canvasPos) const;
    /// Canvas-space rectangle of a button.
    [[nodiscard]] static Rect bounds(const Button& b);
    /// A button that covers the whole canvas: a panel's dim, which stops touches to what lies
    /// beneath it. It takes no focus and hides everything drawn before it from the focus.
    [[nodiscard]] static bool isBlocker(const Button& b);

    /// Buttons the focus may go to now: shown, interactable, with an area, not driven by a
    /// gamepad binding of their own, and drawn above the topmost blocker. In draw order.
    [[nodiscard]] std::vector<Button*> focusable() const;
    /// The focused button (picking one when the last went away), or nullptr.
    [[nodiscard]] Button* focused() const;
    /// True while the gamepad drives the menus and something can take the focus.
    [[nodiscard]] bool focusVisible() const;
    /// Back key pressed by the gamepad's "B" when no button is bound to "B".
    std::string backKey = "Escape";

    /// The focusable button nearest in a direction (dx, dy: one of them +-1, y up), scored by
    /// distance along it plus twice the distance across; nullptr when there is none that way.
    [[nodiscard]] static Button* nextInDirection(const Button& from, Vec2 dir,
                                                 const std::vector<Button*>& candidates);

private:
    void moveFocus(Vec2 dir);

    Engine& engine_;
    std::vector<Button*> buttons_;
    std::vector<Anchor*> anchors_;
    std::map<int, Ref<Button>> pointers_;
    std::map<std::string, std::vector<Ref<Button>>> keys_;
    std::map<std::string, std::vector<Ref<Button>>> pads_;
    std::map<std::string, std::string> padKeys_;  // pad button -> key it stands for while held
    mutable Ref<Button> focus_;
    Vec2 laidOutFor_;
    bool layoutDirty_ = true;
};

}  // namespace engine
