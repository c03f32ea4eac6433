/*
 * Checks how a battle is presented: the intro that holds the fight back, the camera that follows
 * the fighter, the background layers that shift with him, and the backdrop drawn at random. The
 * tests open a battle through the shared fixture, change positions, fields or queued random draws,
 * step some frames and read the resulting transforms, animator states and sprites. Since the
 * components do their work during a frame, each change needs at least one step before it can be
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAsset.h"
#include "game/battle/BGMove_Controller.h"
#include "game/battle/Camera_Controller.h"
#include "game/battle/RandomBG.h"
#include "tests/game/battle/BattleFixture.h"

using battletest::Battle;

TEST(Set_Begin_Stage, IntroHoldsTheFightUntilItsEvent) {
    Battle b;
    b.open(1);
    b.frames(1);
    // During the intro isWin is true although nothing has been won; it serves as the hold on the
    // fight, and PauseGame opens no panel meanwhile.
    EXPECT_TRUE(b.gc().isWin);
    b.gc().PauseGame();
    EXPECT_FALSE(b.shown("Canvas/PausePanel"));
    // The two waits bracket the intro's event: still held after 1.4 s, released by 1.6 s.
    b.seconds(1.4f);
    EXPECT_TRUE(b.gc().isWin);
    b.seconds(0.2f);
    EXPECT_FALSE(b.gc().isWin);
    EXPECT_EQ(b.find("Canvas/StageIntro")->getComponent<engine::Animator>()->currentState(), "Out");
    b.seconds(0.5f);
    EXPECT_FALSE(b.shown("Canvas/StageIntro/Banner")) << "the banner leaves the screen";
}

TEST(Set_Begin_Stage, FighterButtonsDoNothingBeforeTheIntroEnds) {
    Battle b;
    b.open(1);
    b.frames(1);
    engine::GameObject* fighter = b.gc().MainCharacterObj.get();
    ASSERT_NE(fighter, nullptr);
    auto* anim = fighter->getComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    // The resting state is remembered so that any action that starts shows up as a different
    // state.
    const std::string rest = anim->currentState();
    auto* right = b.find("Canvas/HUD/WalkPad/Right")->getComponent<engine::Button>();
    const float x0 = fighter->transform().position().x;
    right->press();
    b.frames(20);
    right->release(true);
    for (const char* path : {"Canvas/HUD/ActionPad/Strike", "Canvas/HUD/ActionPad/Jump",
                             "Canvas/HUD/ActionPad/Skill2"})
        ASSERT_TRUE(b.click(path));
    b.frames(5);
    EXPECT_EQ(fighter->transform().position().x, x0);
    EXPECT_EQ(anim->currentState(), rest);

    // The same kind of input must work once the intro is over; otherwise the checks above would
    // also pass with dead controls.
    b.skipIntro();
    right->press();
    b.frames(20);
    right->release(true);
    EXPECT_GT(fighter->transform().position().x, x0);
    ASSERT_TRUE(b.click("Canvas/HUD/ActionPad/Strike"));
    b.frames(2);
    EXPECT_NE(anim->currentState(), rest);
}

TEST(Camera_Controller, FollowsTheFighterInsideItsBounds) {
    Battle b;
    b.open(1);
    b.frames(2);
    engine::GameObject* fighter = b.gc().MainCharacterObj.get();
    engine::GameObject* cam = b.find("Main Camera");
    ASSERT_TRUE(fighter && cam);
    EXPECT_FLOAT_EQ(cam->getComponent<engine::Camera>()->aspect, 1.6666666f);
    struct Row {
        float fighterX, cameraX;
    };
    // The camera takes the fighter's x clamped to -6 and 6: 10 gives 6, -18 gives -6, and 3.5 is
    // kept. His y of -3.6 has no effect, as the camera stays at 0.
    for (Row r : {Row{10, 6}, Row{-18, -6}, Row{3.5f, 3.5f}, Row{6, 6}, Row{-6.5f, -6}}) {
        SCOPED_TRACE(r.fighterX);
        fighter->transform().setPosition({r.fighterX, -3.6f, 0});
        b.frames(1);
        const engine::Vec3 p = cam->transform().position();
        EXPECT_FLOAT_EQ(p.x, r.cameraX);
        EXPECT_FLOAT_EQ(p.y, 0.f);
        EXPECT_FLOAT_EQ(p.z, -10.f);
    }
    // The camera's height changes through this call, not through the fighter's position.
    cam->getComponent<game::Camera_Controller>()->Add_Mathf_Y(1.5f);
    b.frames(1);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 1.5f);
}

TEST(BGMove_Controller, ParallaxShareAndClamp) {
    Battle b;
    b.open(1);
    b.frames(2);
    engine::GameObject* fighter = b.engine().findWithTag("Player");
    engine::GameObject* layer = b.find("Hills");
    ASSERT_TRUE(fighter && layer);
    auto* bg = layer->getComponent<game::BGMove_Controller>();
    EXPECT_EQ(bg->camera_Object.get(), fighter) << "layers follow the object tagged Player";
    const float y = layer->transform().position().y;
    struct Row {
        float speed, a, b, ref, want;
    };
    // The expected x is ref - ref * speed, clamped to a and b. Speed 0.5 with ref 8 gives 4, which
    // the bounds -3 and 3 cut to 3; speed 0 moves the layer along with the fighter, and speed 1
    // leaves it at 0. The last two rows have bounds that exclude 0, so even a fighter at 0 gets a
    // layer at the nearer bound.
    const Row rows[] = {
        {0.5f, -10, 10, 8, 4}, {0.5f, -10, 10, -8, -4}, {0.f, -20, 20, 7, 7}, {1.f, -5, 5, 12, 0},
        {0.5f, -3, 3, 8, 3},   {0.5f, -3, 3, -8, -3},   {0.5f, 2, 6, 0, 2},   {0.5f, -6, -2, 0, -2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "speed " << r.speed << " ref " << r.ref);
        bg->speed_Background = r.speed;
        bg->clafm_A = r.a;
        bg->clafm_B = r.b;
        // Starts at z 3 to show that the controller writes z back to 0, while y must be kept.
        layer->transform().setPosition({0, y, 3});
        fighter->transform().setPosition({r.ref, -3.6f, 0});
        b.frames(1);
        EXPECT_FLOAT_EQ(layer->transform().position().x, r.want);
        EXPECT_FLOAT_EQ(layer->transform().position().y, y);
        EXPECT_FLOAT_EQ(layer->transform().position().z, 0.f);
        // position_X keeps the value from before the clamp: 4 in the fifth row, where the layer
        // itself stops at 3.
        EXPECT_FLOAT_EQ(bg->position_X, r.ref - r.ref * r.speed) << "unclamped";
    }
}

TEST(RandomBG, PicksOnePictureOncePerBattle) {
    for (int draw : {0, 1, 2}) {
        SCOPED_TRACE(draw);
        Battle b;
        game::GameSession session(b.engine(), {1, false});
        session.begin();
        // Has to be queued before the first frame, in which the backdrop makes its draw.
        b.random().pushInt(draw);  // the backdrop's draw is the first of the battle scene
        b.frames(1);
        engine::GameObject* bd = b.find("Backdrop");
        ASSERT_NE(bd, nullptr);
        auto* bg = bd->getComponent<game::RandomBG>();
        ASSERT_EQ(bg->spriteBGs.size(), 3u);
        EXPECT_EQ(bd->getComponent<engine::SpriteRenderer>()->sprite.asset,
                  bg->spriteBGs[draw].asset);
        // Time passes to show that the picture is not drawn again during the battle.
        b.seconds(2);
        EXPECT_EQ(bd->getComponent<engine::SpriteRenderer>()->sprite.asset,
                  bg->spriteBGs[draw].asset);
    }
}

TEST(RandomBG, EveryPictureItMayShowIsPreparedWithTheBattle) {
    Battle b;
    // No battle is opened here: the engine can give the list for a screen by its name. A battle
    // shows just one of the three pictures, but the draw may pick any, so all must be listed.
    const engine::ScreenSprites* play = b.engine().screenSprites("Play");
    ASSERT_NE(play, nullptr);
    for (const char* name : {"battle/bg_dusk", "battle/bg_night", "battle/bg_bamboo"}) {
        const auto it =
            std::find_if(play->sprites.begin(), play->sprites.end(),
                         [&](const engine::SpriteToPrepare& s) { return s.sprite->name == name; });
        ASSERT_NE(it, play->sprites.end()) << name;
        EXPECT_FALSE(it->hidden);
    }
}
