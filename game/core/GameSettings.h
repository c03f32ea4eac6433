#pragma once

#include <string>
#include <vector>

#include "game/core/ContentNames.h"

namespace engine {
class Engine;
}

namespace game {

/// The player's settings, kept in the preference store beside the progress: music and effects
/// volume (0 to 100) and the on/off settings (sound, full screen, less motion, the left-handed
/// touch layout, vibration: the gamepad's rumble and the phone's motor on heavy blows). Each
/// setter clamps, stores at once and applies at once; the sound toggle
/// ("MUTE") stays the master switch above both volumes.
class GameSettings {
public:
    static constexpr engine::PrefKey kMusicVolume = keys::MusicVolume;
    static constexpr engine::PrefKey kEffectsVolume = keys::EffectsVolume;
    static constexpr engine::PrefKey kFullScreen = keys::FullScreen;
    static constexpr engine::PrefKey kVibration = keys::Vibration;
    static constexpr int kDefaultMusicVolume = 70;
    static constexpr int kDefaultEffectsVolume = 100;
    /// How strongly hit flashes tint while motion is reduced.
    static constexpr float kSoftFlash = 0.4f;

    [[nodiscard]] static int musicVolume(engine::Engine& e);
    [[nodiscard]] static int effectsVolume(engine::Engine& e);
    /// Full screen as chosen (the window may differ where it cannot be windowed).
    [[nodiscard]] static bool fullScreen(engine::Engine& e);
    /// No screen shake and softer flashes in the battle.
    [[nodiscard]] static bool reduceMotion(engine::Engine& e);
    /// The walk pad on the right and the action pad on the left of a touch screen.
    [[nodiscard]] static bool leftHanded(engine::Engine& e);
    /// On unless the player turned it off.
    [[nodiscard]] static bool vibration(engine::Engine& e);
    static void setMusicVolume(engine::Engine& e, int volume);
    static void setEffectsVolume(engine::Engine& e, int volume);
    static void setFullScreen(engine::Engine& e, bool on);
    static void setReduceMotion(engine::Engine& e, bool on);
    static void setLeftHanded(engine::Engine& e, bool on);
    static void setVibration(engine::Engine& e, bool on);
    /// Shakes the player's gamepad or phone (strength 0 to 1) unless vibration is off.
    static void rumble(engine::Engine& e, float strength, float seconds);

    /// The on/off settings by the names a settings row gives: "sound", "fullScreen",
    /// "reduceMotion", "leftHanded", "vibration". Each reads what is true now (full screen: the
    /// window's state, which F11 may have changed). Unknown names read false and set nothing.
    [[nodiscard]] static const std::vector<std::string>& toggleNames();
    [[nodiscard]] static bool toggle(engine::Engine& e, const std::string& name);
    static void setToggle(engine::Engine& e, const std::string& name, bool on);

    /// Counts every change of a setting, so that what shows one can tell it is out of date.
    [[nodiscard]] static int revision() { return revision_; }
    /// A setting changed behind GameSettings' back (the hub's sound button writes "MUTE").
    static void changed() { ++revision_; }

    /// At start: the stored volumes, less motion, and full screen when it was chosen (a window
    /// asked for on the command line is not forced back).
    static void apply(engine::Engine& e);

private:
    static inline int revision_ = 0;
};

}  // namespace game
