/*
 * Drives the settings panel from the hub and from the pause panel, and checks a change where it
 * has to arrive: the panel's text, the saved prefs, and the engine's audio, video or animation.
 * HomeRun boots a game on a given folder. The restart tests close the first run's block before
 * building a second on the same folder, so the two never have the save open together.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/backend/VideoBackend.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameSettings.h"
#include "game/core/SoundManager.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

/// The game from a save folder, booted to the home hub.
struct HomeRun {
    // The folder belongs to the caller's TempDir, which is declared before the run so that it
    // outlives the game and can serve a second one.
    testsupport::TestGame game;
    explicit HomeRun(const std::string& dataDir) : game(LF_CONTENT_DIR, dataDir) {
        // Fatal assertions return from their function and cannot be used in a constructor, so a
        // failed boot is reported here and the test goes on.
        EXPECT_TRUE(game.ok()) << game.error();
        game.start();
        game.seconds(2.1f);
        EXPECT_EQ(game.scene(), "Home");
    }
    engine::NullAudioBackend& device() {
        // The cast is unchecked: it holds only while the game runs on the null audio backend.
        return static_cast<engine::NullAudioBackend&>(game.engine().audioBackend());
    }
    engine::Slider& slider(const char* name) {
        // The name must be that of a slider on the sound page, since neither lookup is tested for
        // null.
        return *game.find(std::string("Canvas/SettingsPanel/Frame/SoundPage/") + name)
                    ->getComponent<engine::Slider>();
    }
    std::string text(const std::string& path) {
        return game.find("Canvas/SettingsPanel/Frame/" + path)->getComponent<engine::Text>()->text;
    }
    // Takes the full path from Canvas, while text() and slider() start inside the panel's frame.
    bool shown(const std::string& path) { return game.find(path)->activeInHierarchy(); }
};

TEST(Settings, VolumesAreSavedHeardAtOnceAndKeptAcrossARestart) {
    testsupport::TempDir dir;
    {
        HomeRun run(dir.path());
        ASSERT_TRUE(run.game.click("Canvas/Settings"));
        ASSERT_TRUE(run.shown("Canvas/SettingsPanel"));
        EXPECT_EQ(run.text("SoundPage/MusicValue"), "70%");  // the defaults
        EXPECT_EQ(run.text("SoundPage/EffectsValue"), "100%");

        run.slider("Music").setValue(30);  // as a drag along the bar does
        run.slider("Effects").setValue(50);
        auto& audio = run.game.engine().audio();
        // The fallback of -1 is no possible volume, so a setting that was never written cannot
        // pass for a saved one.
        EXPECT_EQ(run.game.prefs().getInt(game::GameSettings::kMusicVolume, -1), 30);
        EXPECT_EQ(run.game.prefs().getInt(game::GameSettings::kEffectsVolume, -1), 50);
        EXPECT_EQ(run.text("SoundPage/MusicValue"), "30%");
        ASSERT_GE(audio.musicVoice(), 0);
        EXPECT_FLOAT_EQ(run.device().volume(audio.musicVoice()),
                        0.3f);  // the music already playing
        game::SoundManager::instance->PlaySoundAddGem();
        // The effect just played is expected on the newest voice, at 50% = 0.5.
        EXPECT_FLOAT_EQ(run.device().volume(run.device().voiceCount() - 1), 0.5f);

        // Mute stays the master switch: it silences all and leaves the volumes as they are.
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/Close"));
        ASSERT_TRUE(run.game.click("Canvas/Camera_Music"));
        EXPECT_TRUE(run.device().muted());
        // The volume still reads 0.3 while the device is muted, so unmuting has nothing to
        // restore.
        EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
        ASSERT_TRUE(run.game.click("Canvas/Camera_Music"));
        EXPECT_FALSE(run.device().muted());
    }
    HomeRun again(dir.path());
    auto& audio = again.game.engine().audio();
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    // The music of the new run must already play at the saved volume, without the panel having
    // been opened.
    EXPECT_FLOAT_EQ(again.device().volume(audio.musicVoice()), 0.3f);
    ASSERT_TRUE(again.game.click("Canvas/Settings"));
    EXPECT_FLOAT_EQ(again.slider("Music").value, 30);
    EXPECT_EQ(again.text("SoundPage/EffectsValue"), "50%");
}

TEST(Settings, EveryToggleTellsTheTruthAndIsKeptAcrossARestart) {
    testsupport::TempDir dir;
    struct Row {
        const char* path;  // under the panel's frame
        const char* setting;
    };
    // Runs in step with tabs below: rows[i] is found on the page that tabs[i] opens, so a new row
    // needs its tab at the same index.
    const Row rows[] = {{"SoundPage/SoundRow", "sound"},
                        {"GamePage/ReduceMotionRow", "reduceMotion"},
                        {"GamePage/VibrationRow", "vibration"},
                        {"GamePage/FullScreenRow", "fullScreen"},
                        {"TouchPage/LeftHandedRow", "leftHanded"}};
    const char* tabs[] = {"SoundTab", "GameTab", "GameTab", "GameTab", "TouchTab"};
    {
        HomeRun run(dir.path());
        ASSERT_TRUE(run.game.click("Canvas/Settings"));
        for (size_t i = 0; i < std::size(rows); ++i) {
            SCOPED_TRACE(rows[i].setting);
            ASSERT_TRUE(run.game.click(std::string("Canvas/SettingsPanel/Frame/") + tabs[i]));
            const std::string toggle = std::string(rows[i].path) + "/Toggle";
            const std::string setting = rows[i].setting;
            // A new row whose setting starts on has to be added to this condition, or the first
            // label check fails.
            const bool was = setting == "sound" || setting == "vibration";  // on from the start
            EXPECT_EQ(run.text(toggle + "/Value"), was ? "On" : "Off");
            ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/" + toggle));
            EXPECT_EQ(run.text(toggle + "/Value"), was ? "Off" : "On");
            // The stored setting is checked as well as the label: sound starts true, so one click
            // must leave it false.
            EXPECT_EQ(game::GameSettings::toggle(run.game.engine(), rows[i].setting), !was);
            // On and off look different, not only read differently.
            EXPECT_EQ(run.game.find("Canvas/SettingsPanel/Frame/" + toggle)
                          ->getComponent<engine::Image>()
                          ->sprite.asset->name,
                      was ? "ui/button_buy_off" : "ui/button_buy");
        }
        // The loop has flipped all five rows, so sound is now off, full screen on and reduced
        // motion on; these lines check that the engine itself followed.
        EXPECT_TRUE(run.device().muted());
        EXPECT_TRUE(run.game.engine().video().fullscreen());
        EXPECT_FLOAT_EQ(run.game.engine().animation().colorKeyStrength(),
                        game::GameSettings::kSoftFlash);

        // Changed elsewhere while the panel shows: F11 (the window) and the hub's sound button.
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/GameTab"));
        // The window is changed behind the panel's back, with no click on the toggle, so the label
        // can only be right if the panel reads the state again.
        run.game.engine().video().setFullscreen(false);
        run.game.frames(1);
        EXPECT_EQ(run.text("GamePage/FullScreenRow/Toggle/Value"), "Off");
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/Close"));
        ASSERT_TRUE(run.game.click("Canvas/Camera_Music"));
        // Sound was off after the loop, so this one click on the hub's button turns it on.
        EXPECT_FALSE(run.device().muted());
        ASSERT_TRUE(run.game.click("Canvas/Settings"));
        run.game.frames(1);
        EXPECT_EQ(run.text("SoundPage/SoundRow/Toggle/Value"), "On");
        // Switches the sound off again, which is the state the second run is expected to find.
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/SoundPage/SoundRow/Toggle"));
        run.game.frames(1);
        EXPECT_EQ(run.game.find("Canvas/Camera_Music/Icon")
                      ->getComponent<engine::Image>()
                      ->sprite.asset->name,
                  "ui/icon_sound_off")
            << "the hub's button shows the switch made in the panel";
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/GameTab"));
        // Full screen was switched off above through the video backend; this click turns it back
        // on, so that the restart has something other than the default to keep.
        ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/GamePage/FullScreenRow/Toggle"));
    }
    HomeRun again(dir.path());
    auto& e = again.game.engine();
    // Each value expected here is the opposite of its default, so a setting that was not saved, or
    // not applied on start-up, would show.
    EXPECT_TRUE(again.device().muted());
    EXPECT_TRUE(e.video().fullscreen());
    EXPECT_TRUE(game::GameSettings::reduceMotion(e));
    EXPECT_TRUE(game::GameSettings::leftHanded(e));
    EXPECT_FALSE(game::GameSettings::vibration(e));
    EXPECT_FLOAT_EQ(e.animation().colorKeyStrength(), game::GameSettings::kSoftFlash);
}

TEST(Settings, EachTabShowsItsPageAndThePanelOpensOnSound) {
    testsupport::TempDir dir;
    HomeRun run(dir.path());
    // Paired by index with tabs: pages[i] is the one page that tabs[i] may show.
    const char* pages[] = {"SoundPage", "GamePage", "KeyboardPage", "GamepadPage", "TouchPage"};
    const char* tabs[] = {"SoundTab", "GameTab", "KeyboardTab", "GamepadTab", "TouchTab"};
    ASSERT_TRUE(run.game.click("Canvas/Settings"));
    for (const char* tab : tabs) {
        ASSERT_TRUE(run.game.click(std::string("Canvas/SettingsPanel/Frame/") + tab));
        // Checks all five pages for each tab, so a page left open from the tab before fails too.
        for (size_t i = 0; i < std::size(pages); ++i)
            EXPECT_EQ(run.shown(std::string("Canvas/SettingsPanel/Frame/") + pages[i]),
                      std::string(tabs[i]) == tab)
                << tab << ": " << pages[i];
    }
    ASSERT_TRUE(run.game.click("Canvas/SettingsPanel/Frame/Close"));
    ASSERT_TRUE(run.game.click("Canvas/Settings"));
    // The loop ended on the touch tab, so this shows that reopening the panel goes back to the
    // sound page instead of the last one used.
    EXPECT_TRUE(run.shown("Canvas/SettingsPanel/Frame/SoundPage"));
}

TEST(Settings, ThePausePanelOpensThemAndClosingReturnsToIt) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    game.start();
    game.seconds(2.1f);
    // Goes straight to the battle, without the world map.
    game.engine().loadScene("Play");
    game.seconds(4);
    ASSERT_EQ(game.scene(), "Play");
    ASSERT_TRUE(game.click("Canvas/HUD/TopBar/Pause"));
    ASSERT_TRUE(game.click("Canvas/PausePanel/Frame/Settings"));
    EXPECT_TRUE(game.find("Canvas/SettingsPanel")->activeInHierarchy());
    ASSERT_TRUE(game.click("Canvas/SettingsPanel/Frame/Close"));
    EXPECT_FALSE(game.find("Canvas/SettingsPanel")->activeInHierarchy());
    EXPECT_TRUE(game.find("Canvas/PausePanel")->activeInHierarchy());
    // Closing the settings must not start time again while the pause panel is still up.
    EXPECT_EQ(game.engine().time().timeScale, 0.f);
}

}  // namespace
