/*
 * Drives the settings panel in a booted game and checks each choice where it takes effect: in the
 * saved preferences, on the null audio device, in the video state and in the panel's own texts.
 * The tests on saving run the game twice over one temporary folder, with the first run destroyed
 * before the second boots. Others check which controls page opens after input from each device,
 * and that the panel can be opened from a paused battle and closed back to it.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

/// The game from a save folder, booted to the home hub.
struct HomeRun {
    testsupport::TestGame game;
    explicit HomeRun(const std::string& dataDir) : game(LF_CONTENT_DIR, dataDir) {
        // ASSERT macros cannot be used in a constructor, so a failed boot is recorded here and the
        // test goes on.
        EXPECT_TRUE(game.ok()) << game.error();
        game.start();
        game.seconds(2.1f);
        EXPECT_EQ(game.scene(), "Home");
    }
    engine::NullAudioBackend& device() {
        // The cast is unchecked: it holds only as long as the test game runs on the null audio
        // backend.
        return static_cast<engine::NullAudioBackend&>(game.engine().audioBackend());
    }
    engine::Slider& slider(const char* name) {
        // Nothing is checked for null here, so a wrong slider name crashes the test instead of
        // failing it.
        return *game.find(std::string("Canvas/SettingsPanel/Frame/SoundPage/") + name)
                    ->getComponent<engine::Slider>();
    }
    std::string text(const std::string& path) {
        return game.find("Canvas/SettingsPanel/Frame/" + path)->getComponent<engine::Text>()->text;
    }
    bool shown(const std::string& path) { return game.find(path)->activeInHierarchy(); }
};

TEST(Settings, VolumesAreSavedHeardAtOnceAndKeptAcrossARestart) {
    testsupport::TempDir dir;
    {
        // The inner block ends this run before the second one reads the folder.
        HomeRun run(dir.path());
        ASSERT_TRUE(run.game.click("Canvas/Settings"));
        ASSERT_TRUE(run.shown("Canvas/SettingsPanel"));
        EXPECT_EQ(run.text("SoundPage/MusicValue"), "70%");  // the defaults
        EXPECT_EQ(run.text("SoundPage/EffectsValue"), "100%");

        run.slider("Music").setValue(30);  // as a drag along the bar does
        run.slider("Effects").setValue(50);
        auto& audio = run.game.engine().audio();
        // The fallback of -1 is no valid volume, so a value that was never saved cannot pass.
        EXPECT_EQ(run.game.prefs().getInt(game::GameSettings::kMusicVolume, -1), 30);
        EXPECT_EQ(run.game.prefs().getInt(game::GameSettings::kEffectsVolume, -1), 50);
        EXPECT_EQ(run.text("SoundPage/MusicValue"), "30%");
        // A negative voice would mean that no music is playing, and the volume check below needs a
        // real one.
        ASSERT_GE(audio.musicVoice(), 0);
        EXPECT_FLOAT_EQ(run.device().volume(audio.musicVoice()),
                        0.3f);  // the music already playing
        game::SoundManager::instance->PlaySoundAddGem();
        // The effect just started is taken to be the newest voice, the last index, so no other
        // sound may start between these two lines. 50% is heard as 0.5.
        EXPECT_FLOAT_EQ(run.device().volume(run.device().voiceCount() - 1), 0.5f);

        // Mute stays the master switch: it silences all and leaves the volumes as they are.
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/Close"));
        ASSERT_TRUE(run.game.click("Canvas/Camera_Music"));
        EXPECT_TRUE(run.device().muted());
        // Read while muted: the mute is separate from the volume, which must still be the chosen
        // 30%.
        EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
        ASSERT_TRUE(run.game.click("Canvas/Camera_Music"));
        EXPECT_FALSE(run.device().muted());
    }
    HomeRun again(dir.path());
    auto& audio = again.game.engine().audio();
    // Checked before the panel is opened, so the saved volumes must have been applied by the start
    // itself.
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(again.device().volume(audio.musicVoice()), 0.3f);
    ASSERT_TRUE(again.game.click("Canvas/Settings"));
    EXPECT_FLOAT_EQ(again.slider("Music").value, 30);
    EXPECT_EQ(again.text("SoundPage/EffectsValue"), "50%");
}

TEST(Settings, FullScreenIsChosenOnceAndComesBackAtStart) {
    testsupport::TempDir dir;
    {
        HomeRun run(dir.path());
        ASSERT_TRUE(run.game.click("Canvas/Settings"));
        // Off is the state of a fresh save, so the single click below must turn it on.
        EXPECT_EQ(run.text("SoundPage/FullScreenRow/Toggle/Value"), "Off");
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/SoundPage/FullScreenRow/Toggle"));
        EXPECT_TRUE(run.game.engine().video().fullscreen());
        EXPECT_EQ(run.text("SoundPage/FullScreenRow/Toggle/Value"), "On");
    }
    HomeRun again(dir.path());
    // Nothing is clicked in this run; full screen can only come from the save.
    EXPECT_TRUE(again.game.engine().video().fullscreen());
}

TEST(Settings, TheControlsPageOpensOnTheDeviceUsedLast) {
    testsupport::TempDir dir;
    HomeRun run(dir.path());
    using E = engine::InputEvent;
    struct Case {
        const char* device;
        E event;
        const char* list;
    };
    // One event from each device, each different from the one before, so a page left over from the
    // last case would show up as a failure.
    const Case cases[] = {
        {"touch", {E::Type::PointerDown, "", 1, {600, 400}}, "Touch"},
        {"gamepad", E::gamepadButton("Y", true), "Gamepad"},
        {"keyboard", {E::Type::KeyDown, "Q", 0, {}}, "Keyboard"},
    };
    for (const Case& c : cases) {
        run.game.engine().queueEvent(c.event);
        // The queued event needs a frame to be handled before the panel opens and picks its page.
        run.game.frames(1);
        ASSERT_TRUE(run.game.click("Canvas/Settings")) << c.device;
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/ControlsTab"));
        // All three lists are checked, so exactly the expected one is showing and the others are
        // hidden.
        for (const char* list : {"Touch", "Keyboard", "Gamepad"})
            EXPECT_EQ(run.shown(std::string("Canvas/SettingsPanel/Frame/ControlsPage/") + list),
                      std::string(list) == c.list)
                << c.device << ": " << list;
        // Closed so that the next case opens the panel anew and the page is chosen again.
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/Close"));
    }
}

TEST(Settings, ThePausePanelOpensThemAndClosingReturnsToIt) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    game.start();
    game.seconds(2.1f);
    // Goes straight to the battle, without the map in between.
    game.engine().loadScene("Play");
    game.seconds(4);
    ASSERT_EQ(game.scene(), "Play");
    ASSERT_TRUE(game.click("Canvas/HUD/TopBar/Pause"));
    ASSERT_TRUE(game.click("Canvas/PausePanel/Frame/Settings"));
    EXPECT_TRUE(game.find("Canvas/SettingsPanel")->activeInHierarchy());
    ASSERT_TRUE(game.click("Canvas/SettingsPanel/Frame/Close"));
    EXPECT_FALSE(game.find("Canvas/SettingsPanel")->activeInHierarchy());
    EXPECT_TRUE(game.find("Canvas/PausePanel")->activeInHierarchy());
    // Closing the settings must not resume the battle: time stays stopped under the pause panel.
    EXPECT_EQ(game.engine().time().timeScale, 0.f);
}

}  // namespace
