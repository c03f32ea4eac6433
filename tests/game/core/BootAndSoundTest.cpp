/*
 * Runs the whole game headlessly through TestGame and checks what reaches the player at start-up:
 * the hand-over from the splash scene to the home hub, the sound effects and the mute button. Each
 * test calls start() and then advances frames or seconds by hand, so scene changes happen at known
 * moments. Sound is judged from the audio history and the state of the sources, and the mute test
 * runs two games one after the other on the same save directory.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AudioClip.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SpriteAsset.h"
#include "engine/ui/Image.h"
#include "game/core/Camera_Music.h"
#include "game/core/SoundManager.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

using game::SoundManager;

TEST(BootTest, TheHomeHubOpensTwoSecondsAfterStartWithoutInput) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    game.start();
    EXPECT_EQ(game.scene(), "Boot");
    // At 60 frames a second, 119 frames come to about 1.98 s, just short of the change; the next
    // two pass the two-second mark.
    game.frames(119);
    EXPECT_EQ(game.scene(), "Boot");
    game.frames(2);
    EXPECT_EQ(game.scene(), "Home");
    EXPECT_TRUE(game.log().contains("scene Home"));
    // The long-lived singletons came along; the splash did not.
    EXPECT_TRUE(SoundManager::instance);
    EXPECT_EQ(game.find("Splash"), nullptr);
    game.seconds(5);
    EXPECT_EQ(game.scene(), "Home");  // the hand-over happens once
}

TEST(SoundManagerTest, EffectsShareTheManagersSourceAndCutEachOtherOff) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    game.start();
    game.frames(1);
    SoundManager* sm = SoundManager::instance.get();
    ASSERT_NE(sm, nullptr);
    engine::AudioSource* src = sm->source.get();
    ASSERT_NE(src, nullptr);
    // Drops anything logged during boot, so that index 0 below is the death sound.
    game.engine().audio().clearHistory();
    sm->PlaySoundDeath();
    sm->PlaySoundAddGem();  // ends the death sound
    sm->PlaySoundAddGem();  // restarts the pickup
    sm->PlaySoundInAppSuccess();
    // A reference, not a copy: h.back() further down sees the punch without asking for the history
    // again.
    auto& h = game.engine().audio().history();
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].clip, "enemy_death");
    EXPECT_EQ(h[1].clip, "pickup_gem");
    EXPECT_EQ(h[3].clip, "inapp_success");
    for (auto& p : h) EXPECT_EQ(p.source, src->instanceId());
    EXPECT_EQ(src->clip.clip->name, "inapp_success");
    EXPECT_EQ(src->playCount(), 4);

    auto& other = game.engine().createObject("Fighter").addComponent<engine::AudioSource>();
    sm->PlaySoundPunchMain(&other);
    EXPECT_TRUE(other.isPlaying());
    EXPECT_TRUE(src->isPlaying());  // another source overlaps
    EXPECT_EQ(h.back().clip, "punch");
}

// Dereferences the lookup unchecked, so the scene that holds the button must be open before this
// is called.
engine::Image* toggleIcon(testsupport::TestGame& g) {
    return g.find("Canvas/Camera_Music/Icon")->getComponent<engine::Image>();
}

TEST(SoundToggleTest, RemembersItsStateAcrossRunsAndSilencesTheGame) {
    testsupport::TempDir data;
    {
        // The inner block destroys the first game before the second one opens the same directory.
        testsupport::TestGame game(LF_CONTENT_DIR, data.path());
        ASSERT_TRUE(game.ok()) << game.error();
        game.start();
        game.seconds(2.1f);
        ASSERT_EQ(game.scene(), "Home");
        EXPECT_EQ(toggleIcon(game)->sprite.asset->name, "ui/icon_sound_on");
        EXPECT_FALSE(game.engine().audio().muted());
        ASSERT_TRUE(game.click("Canvas/Camera_Music"));
        EXPECT_EQ(toggleIcon(game)->sprite.asset->name, "ui/icon_sound_off");
        // The fallback of -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(game.prefs().getInt("MUTE", -1), 1);
        EXPECT_TRUE(game.engine().audio().muted());
        game.click("Canvas/Camera_Music");
        EXPECT_EQ(toggleIcon(game)->sprite.asset->name, "ui/icon_sound_on");
        EXPECT_EQ(game.prefs().getInt("MUTE", -1), 0);
        // The third click leaves the game muted, which is the state the second run has to pick up.
        game.click("Canvas/Camera_Music");
    }
    testsupport::TestGame again(LF_CONTENT_DIR, data.path());
    again.start();
    EXPECT_TRUE(again.engine().audio().muted());  // from the first frame on
    again.seconds(2.1f);
    EXPECT_EQ(toggleIcon(again)->sprite.asset->name, "ui/icon_sound_off");
}

}  // namespace
