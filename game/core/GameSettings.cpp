/*
 * Reads, stores and applies the player's settings. A setter writes the preference store, hands the
 * value to the engine system that acts on it and raises the revision by which views notice a
 * change; the left-handed layout and vibration have no such system and are only stored. At start,
 * apply() hands over what is stored without writing or counting anything.
 */
#include "game/core/GameSettings.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/VideoBackend.h"
#include "engine/prefs/PrefStore.h"

namespace game {

namespace {
// Clamps on reading: a stored 150 counts as 100, and the store itself is left as it is.
int stored(engine::Engine& e, engine::PrefKey key, int fallback) {
    return std::clamp(e.prefs().getInt(key, fallback), 0, 100);
}

// Only a stored 1 means on; a key never written, or one holding another number, reads as off.
bool flag(engine::Engine& e, engine::PrefKey key) {
    return e.prefs().getInt(key, 0) == 1;
}

void setFlag(engine::Engine& e, engine::PrefKey key, bool on) {
    if (flag(e, key) != on) e.prefs().setInt(key, on ? 1 : 0);
}

// Shared by the setter and apply(), so that a change and the next start give the same flashes:
// strength 1 normally, 0.4 with less motion.
void applyMotion(engine::Engine& e) {
    e.animation().setColorKeyStrength(GameSettings::reduceMotion(e) ? GameSettings::kSoftFlash
                                                                    : 1.f);
}
}  // namespace

int GameSettings::musicVolume(engine::Engine& e) {
    return stored(e, kMusicVolume, kDefaultMusicVolume);
}

int GameSettings::effectsVolume(engine::Engine& e) {
    return stored(e, kEffectsVolume, kDefaultEffectsVolume);
}

bool GameSettings::fullScreen(engine::Engine& e) {
    return flag(e, kFullScreen);
}

bool GameSettings::reduceMotion(engine::Engine& e) {
    return flag(e, keys::ReduceMotion);
}

bool GameSettings::leftHanded(engine::Engine& e) {
    return flag(e, keys::LeftHanded);
}

void GameSettings::setMusicVolume(engine::Engine& e, int volume) {
    volume = std::clamp(volume, 0, 100);
    // -1 lies outside the range, so with nothing stored even the default 70 is written once it is
    // chosen. The raw value is compared, not the clamped one, so choosing 100 also replaces a
    // stored 150.
    if (e.prefs().getInt(kMusicVolume, -1) != volume) e.prefs().setInt(kMusicVolume, volume);
    e.audio().setMusicVolume(static_cast<float>(volume) / 100.f);
    changed();
}

void GameSettings::setEffectsVolume(engine::Engine& e, int volume) {
    volume = std::clamp(volume, 0, 100);
    if (e.prefs().getInt(kEffectsVolume, -1) != volume) e.prefs().setInt(kEffectsVolume, volume);
    e.audio().setEffectsVolume(static_cast<float>(volume) / 100.f);
    changed();
}

void GameSettings::setFullScreen(engine::Engine& e, bool on) {
    e.prefs().setInt(kFullScreen, on ? 1 : 0);
    // Called even when the stored choice stays the same, because F11 may have switched the window
    // since.
    e.video().setFullscreen(on);
    changed();
}

void GameSettings::setReduceMotion(engine::Engine& e, bool on) {
    setFlag(e, keys::ReduceMotion, on);
    applyMotion(e);
    changed();
}

void GameSettings::setLeftHanded(engine::Engine& e, bool on) {
    setFlag(e, keys::LeftHanded, on);
    changed();
}

const std::vector<std::string>& GameSettings::toggleNames() {
    static const std::vector<std::string> kNames = {"sound", "fullScreen", "reduceMotion",
                                                    "leftHanded", "vibration"};
    return kNames;
}

bool GameSettings::toggle(engine::Engine& e, const std::string& name) {
    if (name == "sound") return !e.audio().muted();  // what is heard, also when a save failed
    if (name == "fullScreen") return e.video().fullscreen();
    if (name == "reduceMotion") return reduceMotion(e);
    if (name == "leftHanded") return leftHanded(e);
    if (name == "vibration") return vibration(e);
    return false;
}

void GameSettings::setToggle(engine::Engine& e, const std::string& name, bool on) {
    if (name == "sound") {
        // The key says "muted" while the toggle says "sound", hence the reversal: on stores 0.
        e.prefs().setInt(keys::Mute, on ? 0 : 1);
        e.prefs().save();
        // From the switch itself, not the save: a save that cannot be written still mutes.
        e.audio().setMuted(!on);
        // Counted here because this branch has no setter to do it. The other branches count inside
        // their setters, and an unknown name counts nothing.
        changed();
    } else if (name == "fullScreen") {
        setFullScreen(e, on);
    } else if (name == "reduceMotion") {
        setReduceMotion(e, on);
    } else if (name == "leftHanded") {
        setLeftHanded(e, on);
    } else if (name == "vibration") {
        setVibration(e, on);
    }
}

bool GameSettings::vibration(engine::Engine& e) {
    // The opposite default to flag(): a missing key reads as on, and so does any value but 0.
    return e.prefs().getInt(kVibration, 1) != 0;
}

void GameSettings::setVibration(engine::Engine& e, bool on) {
    e.prefs().setInt(kVibration, on ? 1 : 0);
    changed();
}

void GameSettings::rumble(engine::Engine& e, float strength, float seconds) {
    if (strength > 0 && seconds > 0 && vibration(e)) e.video().rumble(strength, seconds);
}

void GameSettings::apply(engine::Engine& e) {
    e.audio().setMusicVolume(static_cast<float>(musicVolume(e)) / 100.f);
    e.audio().setEffectsVolume(static_cast<float>(effectsVolume(e)) / 100.f);
    applyMotion(e);
    // Only ever switches full screen on. A stored "off" leaves the window as it was opened, and a
    // platform without windowed mode is not asked.
    if (fullScreen(e) && e.video().supportsWindowed()) e.video().setFullscreen(true);
}

}  // namespace game
