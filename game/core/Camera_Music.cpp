#include "game/core/Camera_Music.h"

#include "engine/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"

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
    // The settings panel's sound switch writes the same key: show what is true now.
    if (seenRevision_ == GameSettings::revision()) return;
    Start();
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
    SoundManager::ApplyMute(engine());
    GameSettings::changed();
    seenRevision_ = GameSettings::revision();
}

}  // namespace game
