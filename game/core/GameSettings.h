#pragma once

#include "game/core/ContentNames.h"

namespace engine {
class Engine;
}

namespace game {

/// The player's settings, kept in the preference store beside the progress: music and effects
/// volume (0 to 100) and full screen. Each setter clamps, stores at once and applies at once;
/// the sound toggle ("MUTE") stays the master switch above both volumes.
class GameSettings {
public:
    static constexpr engine::PrefKey kMusicVolume = keys::MusicVolume;
    static constexpr engine::PrefKey kEffectsVolume = keys::EffectsVolume;
    static constexpr engine::PrefKey kFullScreen = keys::FullScreen;
    static constexpr int kDefaultMusicVolume = 70;
    static constexpr int kDefaultEffectsVolume = 100;

    [[nodiscard]] static int musicVolume(engine::Engine& e);
    [[nodiscard]] static int effectsVolume(engine::Engine& e);
    [[nodiscard]] static bool fullScreen(engine::Engine& e);
    static void setMusicVolume(engine::Engine& e, int volume);
    static void setEffectsVolume(engine::Engine& e, int volume);
    static void setFullScreen(engine::Engine& e, bool on);

    /// At start: the stored volumes, and full screen when it was chosen (a window asked for on
    /// the command line is not forced back).
    static void apply(engine::Engine& e);
};

}  // namespace game
