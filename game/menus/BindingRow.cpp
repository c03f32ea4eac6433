/*
 * Shows the binding of one action and runs the capture that changes it. Listen takes the single
 * listening slot and gives the UI a callback that passes presses to take, which gives up, refuses
 * or binds; it answers true when the capture is over and false to wait on. Changes of state end in
 * show, which rebuilds the texts, and LateUpdate calls it too when the bindings' revision has
 * moved.
 */
#include "game/menus/BindingRow.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/KeyNames.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/core/ControlBindings.h"

namespace game {

void BindingRow::OnEnable() {
    const ControlAction* a = ControlBindings::action(engine(), action);
    if (engine::Text* t = nameText.get(); t && a) t->text = a->name;
    if (engine::Button* b = gameObject().getComponent<engine::Button>())
        b->interactable = a && !(pad() && a->padFixed);
    show();
}

void BindingRow::OnDisable() {
    // A hidden row must not go on catching presses.
    if (listening_) stop();
}

void BindingRow::LateUpdate() {
    if (listening_) {
        // Real time: the battle's pause panel stops the game's.
        waited_ += engine().time().unscaledDeltaTime;
        if (waited_ >= waitSeconds) stop();
    } else if (shownRevision_ != ControlBindings::revision()) {
        show();  // a swap with another box, or a reset
    }
}

void BindingRow::Listen() {
    if (BindingRow* other = listener_.get(); other && other != this) {
        other->listening_ = false;  // its capture is replaced by this one's
        other->show();
    }
    listener_ = engine::Ref<BindingRow>(this);
    listening_ = true;
    waited_ = 0;
    note_.clear();
    // The callback can outlive the row, so it holds a reference instead of this; once the row is
    // gone it answers true and the capture ends.
    engine::Ref<BindingRow> self(this);
    engine().ui().capture([self](const std::string& name, bool fromPad) {
        BindingRow* row = self.get();
        return !row || row->take(name, fromPad);
    });
    show();
}

bool BindingRow::take(const std::string& name, bool fromPad) {
    // Escape, or a press on the other device, gives up (a pad player who opened a key box).
    if (fromPad != pad() || name == engine().ui().backKey) {
        stop();
        return true;
    }
    // Even a refused press restarts the wait, giving the full waitSeconds for another try.
    waited_ = 0;
    const bool bound = pad() ? ControlBindings::setPad(engine(), action, name)
                             : ControlBindings::setKey(engine(), action, name);
    if (!bound) {
        // A direction of the pad, or a key kept for the game (F11): say so, and wait on.
        note_ = pad() ? "Not that button" : "Not that key";
        show();
        return false;
    }
    listening_ = false;
    listener_ = {};
    show();
    return true;
}

void BindingRow::stop() {
    listening_ = false;
    // Only the row that holds the slot may end the capture, or it would cut off another row's.
    if (listener_.get() == this) {
        listener_ = {};
        engine().ui().endCapture();
    }
    show();
}

void BindingRow::show() {
    shownRevision_ = ControlBindings::revision();
    const ControlAction* a = ControlBindings::action(engine(), action);
    if (!a) return;
    if (engine::Text* h = hintText.get()) {
        if (listening_) {
            // Saved only once per wait: show runs again after a refused press, when the text is
            // already the prompt.
            if (idleHint_.empty()) idleHint_ = h->text;
            std::string name = a->name;
            std::replace(name.begin(), name.end(), '\n', ' ');
            h->text = (note_.empty() ? std::string() : note_ + ". ") + "Press the " +
                      (pad() ? "button" : "key") + " for " + name + " (Esc: keep it)";
        } else if (!idleHint_.empty()) {
            h->text = idleHint_;
            idleHint_.clear();
        }
    }
    engine::Text* t = keyText.get();
    if (!t) return;
    if (listening_)
        t->text = "...";
    else if (pad() && a->padFixed)
        t->text = "Stick";
    else if (pad())
        t->text = engine::bindable::padLabel(ControlBindings::pad(engine(), action));
    else
        t->text = engine::bindable::keyLabel(ControlBindings::key(engine(), action));
}

}  // namespace game
