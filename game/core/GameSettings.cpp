#include "game/core/GameSettings.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/VideoBackend.h"
#include "engine/prefs/PrefStore.h"

namespace game {

namespace {
int stored(engine::Engine& e, engine::PrefKey key, int fallback) {
    return std::clamp(e.prefs().getInt(key, fallback), 0, 100);
}
}  // namespace

int GameSettings::musicVolume(engine::Engine& e) {
    return stored(e, kMusicVolume, kDefaultMusicVolume);
}

int GameSettings::effectsVolume(engine::Engine& e) {
    return stored(e, kEffectsVolume, kDefaultEffectsVolume);
}

bool GameSettings::fullScreen(engine::Engine& e) {
    return e.prefs().getInt(kFullScreen, 0) == 1;
}

void GameSettings::setMusicVolume(engine::Engine& e, int volume) {
    volume = std::clamp(volume, 0, 100);
    if (e.prefs().getInt(kMusicVolume, -1) != volume) e.prefs().setInt(kMusicVolume, volume);
    e.audio().setMusicVolume(static_cast<float>(volume) / 100.f);
}

void GameSettings::setEffectsVolume(engine::Engine& e, int volume) {
    volume = std::clamp(volume, 0, 100);
    if (e.prefs().getInt(kEffectsVolume, -1) != volume) e.prefs().setInt(kEffectsVolume, volume);
    e.audio().setEffectsVolume(static_cast<float>(volume) / 100.f);
}

void GameSettings::setFullScreen(engine::Engine& e, bool on) {
    e.prefs().setInt(kFullScreen, on ? 1 : 0);
    e.video().setFullscreen(on);
}

bool GameSettings::vibration(engine::Engine& e) {
    return e.prefs().getInt(kVibration, 1) != 0;
}

void GameSettings::setVibration(engine::Engine& e, bool on) {
    e.prefs().setInt(kVibration, on ? 1 : 0);
}

void GameSettings::rumble(engine::Engine& e, float strength, float seconds) {
    if (strength > 0 && seconds > 0 && vibration(e)) e.video().rumble(strength, seconds);
}

void GameSettings::apply(engine::Engine& e) {
    e.audio().setMusicVolume(static_cast<float>(musicVolume(e)) / 100.f);
    e.audio().setEffectsVolume(static_cast<float>(effectsVolume(e)) / 100.f);
    if (fullScreen(e) && e.video().supportsWindowed()) e.video().setFullscreen(true);
}

}  // namespace game
