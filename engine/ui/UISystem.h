#pragma once

#include <functional>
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
    /// A key went down or up. It presses the topmost button bound to it in the top layer (above
    /// the topmost panel's dim); otherwise it drives the menu focus, the way the pad does: the
    /// arrows move it (or a focused slider), Tab and Shift+Tab step through it in draw order,
    /// Return and Space press the focused button. While the focus shows, Return and Space
    /// press it even when a button is bound to them. The first arrow, Tab or Space only shows
    /// where the focus is; Return presses the screen's chosen button at once.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    /// A logical gamepad button went down or up. The topmost button bound to it in the top layer
    /// (Button::pad) takes it; otherwise it drives the menu focus: the directions move it (or a
    /// focused slider), "A" presses the focused button, "B" acts as the back key. The first
    /// press on a screen only shows where the focus is.
    void padDown(const std::string& button);
    void padUp(const std::string& button);
    /// Lets go of every button held by a key or the gamepad, without clicking (focus lost).
    void releaseHeld();
    /// True when a key press would reach a button bound to it now (the back key at the hub
    /// reaches nothing: there is nothing left to close).
    [[nodiscard]] bool takesKey(const std::string& key) const;

    /// Until take returns true, every key and gamepad button that goes down is offered to it
    /// (name, and whether it came from the pad) instead of the buttons: a settings row that
    /// waits for the key to bind. A new capture replaces the old one.
    void capture(std::function<bool(const std::string& name, bool fromPad)> take);
    void endCapture() { capture_ = nullptr; }
    [[nodiscard]] bool capturing() const { return static_cast<bool>(capture_); }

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

    /// The shown buttons drawn above the topmost blocker (the blocker itself left out), in draw
    /// order: all that keys, the pad and the focus may reach now.
    [[nodiscard]] std::vector<Button*> topLayer() const;
    /// Buttons the focus may go to now: those of the top layer that are interactable, have an
    /// area, are focusable and are not driven by a gamepad binding of their own. In draw order.
    [[nodiscard]] std::vector<Button*> focusable() const;
    /// The focused button, or nullptr. When the last one went away it picks again: the most
    /// recently focused button that can take it again (a closed panel hands the focus back to
    /// the button that opened it), else the first with autoFocus, else the first in draw order.
    [[nodiscard]] Button* focused() const;
    /// Puts the focus on a button (ignored when it cannot take it now).
    void setFocus(Button& b);
    /// True while the gamepad or the keyboard drives the menus and something has the focus.
    [[nodiscard]] bool focusVisible() const;
    /// Back key pressed by the gamepad's "B" when no button is bound to "B".
    std::string backKey = "Escape";

    /// The focusable button nearest in a direction (dx, dy: one of them +-1, y up). Buttons in
    /// line with `from` (overlapping it across the direction) come first, nearest edge to edge,
    /// then nearest across; the others only when none is in line, by the gap along the
    /// direction plus twice the distance across. nullptr when there is none that way.
    [[nodiscard]] static Button* nextInDirection(const Button& from, Vec2 dir,
                                                 const std::vector<Button*>& candidates);

private:
    void moveFocus(Vec2 dir);
    void stepFocus(int by);
    /// The topmost button of the top layer that `bound` picks, or nullptr.
    [[nodiscard]] Button* topmostBound(const std::function<bool(const Button&)>& bound) const;
    void remember(Button& b) const;
    void offerToCapture(const std::string& name, bool fromPad);
    void hold(std::map<std::string, std::vector<Ref<Button>>>& held, const std::string& name,
              Button& b);

    Engine& engine_;
    std::vector<Button*> buttons_;
    std::vector<Anchor*> anchors_;
    std::map<int, Ref<Button>> pointers_;
    std::map<std::string, std::vector<Ref<Button>>> keys_;
    std::map<std::string, std::vector<Ref<Button>>> pads_;
    std::map<std::string, std::string> padKeys_;  // pad button -> key it stands for while held
    mutable Ref<Button> focus_;
    mutable std::vector<Ref<Button>> focusHistory_;  // most recent last
    std::function<bool(const std::string&, bool)> capture_;
    bool keysNavigate_ = false;  // the keyboard has moved the focus since the last touch
    Vec2 laidOutFor_;
    bool layoutDirty_ = true;
};

}  // namespace engine
