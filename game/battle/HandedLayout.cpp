/*
 * Polls the settings revision after each frame's updates and flips the pads only when the wanted
 * side differs from the current one.
 */
#include "game/battle/HandedLayout.h"

#include "engine/ui/Anchor.h"
#include "game/core/GameSettings.h"

namespace game {

void HandedLayout::OnEnable() {
    follow();
}

void HandedLayout::LateUpdate() {
    if (seenRevision_ != GameSettings::revision()) follow();
}

void HandedLayout::follow() {
    seenRevision_ = GameSettings::revision();
    // mirror() is a toggle, so calling it without this comparison would undo a layout that is
    // already right.
    if (GameSettings::leftHanded(engine()) != mirrored_) mirror();
}

void HandedLayout::mirror() {
    mirrored_ = !mirrored_;
    for (engine::GameObject* pad : {walkPad.get(), actionPad.get()}) {
        // A missing pad is skipped, yet mirrored_ has already changed.
        if (!pad) continue;
        if (auto* anchor = pad->getComponent<engine::Anchor>())
            anchor->mirror();
        else
            pad->transform().localPosition.x = -pad->transform().localPosition.x;
    }
    // The walk pad keeps its arrows in order (left stays left); the action pad turns about.
    if (engine::GameObject* pad = actionPad.get())
        for (auto& button : pad->children())
            button->transform().localPosition.x = -button->transform().localPosition.x;
}

}  // namespace game
