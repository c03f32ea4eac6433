#include "game/core/Camera_Music.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"
#include "game/core/GameSettings.h"

namespace game {

void Camera_Music::show(const engine::SpriteRef& sprite) {
    if (engine::Image* img = musicImage.get()) img->sprite = sprite;
}

void Camera_Music::Start() {
    isMute = engine().prefs().getInt(keys::Mute, 0);
    if (isMute == 0)
        show(spriteNomar);
    else if (isMute == 1)
        show(spriteMute);
    seenRevision_ = GameSettings::revision();
}

void Camera_Music::LateUpdate() {
    // The settings panel's sound switch is the same switch: show what is heard now.
    if (seenRevision_ == GameSettings::revision()) return;
    seenRevision_ = GameSettings::revision();
    isMute = engine().audio().muted() ? 1 : 0;
    show(isMute == 1 ? spriteMute : spriteNomar);
}

void Camera_Music::OnMusic() {
    auto& prefs = engine().prefs();
    if (isMute == 1) {
        show(spriteNomar);
        isMute = 0;
        prefs.setInt(keys::Mute, 0);
    } else if (isMute == 0) {
        show(spriteMute);
        isMute = 1;
        prefs.setInt(keys::Mute, 1);
    } else {
        return;
    }
    prefs.save();
    // From the toggle itself, not the save: a save that cannot be written still mutes this run.
    engine().audio().setMuted(isMute == 1);
    GameSettings::changed();
    seenRevision_ = GameSettings::revision();
}

}  // namespace game
