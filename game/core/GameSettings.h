#pragma once

#include "game/core/ContentNames.h"

namespace engine {
class Engine;
}

namespace game {

/// The player's settings, kept in the preference store beside the progress: music and effects
/// volume (0 to 100), full screen and vibration (the gamepad's rumble and the phone's motor on
/// heavy blows). Each setter clamps, stores at once and applies at once; the sound toggle
/// ("MUTE") stays the master switch above both volumes.
class GameSettings {
public:
    static constexpr engine::PrefKey kMusicVolume = keys::MusicVolume;
    static constexpr engine::PrefKey kEffectsVolume = keys::EffectsVolume;
    static constexpr engine::PrefKey kFullScreen = keys::FullScreen;
    static constexpr engine::PrefKey kVibration = keys::Vibration;
    static constexpr int kDefaultMusicVolume = 70;
    static constexpr int kDefaultEffectsVolume = 100;

    [[nodiscard]] static int musicVolume(engine::Engine& e);
    [[nodiscard]] static int effectsVolume(engine::Engine& e);
    [[nodiscard]] static bool fullScreen(engine::Engine& e);
    /// On unless the player turned it off.
    [[nodiscard]] static bool vibration(engine::Engine& e);
    static void setMusicVolume(engine::Engine& e, int volume);
    static void setEffectsVolume(engine::Engine& e, int volume);
    static void setFullScreen(engine::Engine& e, bool on);
    static void setVibration(engine::Engine& e, bool on);
    /// Shakes the player's gamepad or phone (strength 0 to 1) unless vibration is off.
    static void rumble(engine::Engine& e, float strength, float seconds);

    /// At start: the stored volumes, and full screen when it was chosen (a window asked for on
    /// the command line is not forced back).
    static void apply(engine::Engine& e);
};

}  // namespace game
