// The menus with the keyboard and the pad: where each screen's focus starts, where every press
// takes it (a table of screen, press and the focus after it), and that a press reaches only the
// topmost panel or screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "game/battle/GameController.h"
#include "game/battle/UIPlayController.h"
#include "game/core/ContentNames.h"
#include "game/menus/LevelController.h"
#include "tests/game/menus/MenuFixture.h"

namespace {

using E = engine::InputEvent;

struct MenuFocus : menutest::Menus {
    /// The focused button's path, or "(none)" while the ring is not drawn.
    std::string focus() {
        auto& ui = game.engine().ui();
        engine::Button* f = ui.focused();
        if (!f || !ui.focusVisible()) return "(none)";
        std::string path;
        for (const engine::GameObject* o = &f->gameObject(); o; o = o->parent())
            path = o->name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    /// The focused button's name, shown or not.
    std::string focusedName() {
        engine::Button* f = game.engine().ui().focused();
        return f ? f->gameObject().name() : "(none)";
    }
    /// "Down" and "Tab" are keys; "pad Down", "pad A" the controller's.
    void press(const std::string& what) {
        if (what.rfind("pad ", 0) == 0) {
            std::string b = what.substr(4);
            if (b == "Up" || b == "Down" || b == "Left" || b == "Right") b = "Dpad" + b;
            game.engine().queueEvent(E::gamepadButton(b, true));
            game.engine().queueEvent(E::gamepadButton(b, false));
            game.frames(1);
        } else {
            key(what.c_str());
        }
    }
    struct Step {
        const char* press;
        const char* focus;
    };
    void walk(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            press(s.press);
            ASSERT_EQ(focus(), s.focus) << "after " << s.press;
        }
    }
};

TEST_F(MenuFocus, TheHubFollowsItsLayoutAndAPanelHandsTheFocusBack) {
    progress(game::keys::TotalGem, 5000);
    walk({{"Down", "Canvas/MapButton"},  // the first press shows the screen's chosen button
          {"Up", "Canvas/InterReward"},
          {"Up", "Canvas/VideoReward"},
          {"Left", "Canvas/OpenStore"},  // the left column, not the map button below
          {"Down", "Canvas/OpenTeam"},
          {"Down", "Canvas/OpenSkill"},
          {"Down", "Canvas/OpenUpgrade"},
          {"Right", "Canvas/MapButton"},
          {"Left", "Canvas/OpenUpgrade"},
          {"Up", "Canvas/OpenSkill"},
          {"Tab", "Canvas/OpenUpgrade"},
          {"Tab", "Canvas/GemLabel/Store"},
          {"Tab", "Canvas/VideoReward"},
          {"Up", "Canvas/GemLabel/Store"},
          {"Left", "Canvas/OpenStore"},
          {"Up", "Canvas/Settings"},
          {"Left", "Canvas/Camera_Music"},
          {"Down", "Canvas/OpenStore"}});
    walk({{"Down", "Canvas/OpenTeam"},
          {"Down", "Canvas/OpenSkill"},
          {"Down", "Canvas/OpenUpgrade"}});
    // Return presses the focused UPGRADE, not WORLD MAP (bound to Return); in the panel the
    // first Buy has the focus, and Return there buys, not the map button behind the panel.
    walk({{"Return", "Canvas/UpgradePanel/Frame/Damage/Buy"},
          {"Down", "Canvas/UpgradePanel/Frame/Def/Buy"},
          {"Down", "Canvas/UpgradePanel/Frame/Health/Buy"},
          {"Return", "Canvas/UpgradePanel/Frame/Health/Buy"}});
    EXPECT_EQ(game.scene(), "Home");
    EXPECT_EQ(pref(game::keys::BaseHealthLevel, 1), 2);
    walk({{"Escape", "Canvas/OpenUpgrade"}});  // closed, and the focus is back on its button
    EXPECT_FALSE(shown("Canvas/UpgradePanel"));
    // With nothing to buy the panel's close button takes the focus.
    progress(game::keys::TotalGem, 0);
    walk({{"Return", "Canvas/UpgradePanel/Frame/Close"}, {"pad B", "Canvas/OpenUpgrade"}});
}

TEST_F(MenuFocus, TheWorldMapStartsOnTheNextLevelAndALoadingLevelIsLeftOnlyByBack) {
    progress(game::keys::CampaignLevel, 3);
    key("Return");  // the hub's WORLD MAP
    game.frames(1);
    ASSERT_EQ(game.scene(), "Level");
    EXPECT_TRUE(shown("Canvas/World1/Level3/Next")) << "the next level to play is marked";
    EXPECT_FALSE(shown("Canvas/World1/Level2/Next"));
    walk({{"pad Down", "Canvas/World1/Level3"},
          {"pad Left", "Canvas/World1/Level2"},
          {"pad Right", "Canvas/World1/Level3"},
          {"pad Right", "Canvas/NextWorld"}});
    walk({{"pad Left", "Canvas/World1/Level3"}});
    // A twice: the level loads, and the second A finds nothing to press (not the back arrow).
    press("pad A");
    ASSERT_TRUE(shown("Canvas/Loading"));
    EXPECT_EQ(focus(), "(none)");
    press("pad A");
    game.frames(5);
    EXPECT_EQ(game.scene(), "Level");
    press("pad B");  // back cancels the load and leaves for the hub
    game.frames(1);
    EXPECT_EQ(game.scene(), "Home");
    game.seconds(1.5f);
    EXPECT_EQ(game.scene(), "Home");

    // Return on the hub and Return again start the next level.
    key("Return");
    game.frames(1);
    key("Return");
    game.seconds(1.5f);
    EXPECT_EQ(game.scene(), "Play");
    EXPECT_EQ(game::LevelController::this_Level, 3);
}

TEST_F(MenuFocus, ThePausePanelKeepsItsRowsAndOneBackClosesOnlyTheSettingsOverIt) {
    game::LevelController::this_Level = 1;
    game.engine().loadScene(game::scenes::Play);
    game.seconds(4);
    ASSERT_EQ(game.scene(), "Play");
    press("pad Start");
    ASSERT_TRUE(shown("Canvas/PausePanel"));
    EXPECT_EQ(focus(), "Canvas/PausePanel/Frame/Resume");
    walk({{"pad Down", "Canvas/PausePanel/Frame/Replay"},
          {"pad Right", "Canvas/PausePanel/Frame/Home"},
          {"pad Up", "Canvas/PausePanel/Frame/Resume"},
          {"pad Down", "Canvas/PausePanel/Frame/Replay"},
          {"pad Down", "Canvas/PausePanel/Frame/WorldMap"},
          {"pad Down", "Canvas/PausePanel/Frame/Settings"},
          {"pad A", "Canvas/SettingsPanel/Frame/SoundTab"}});
    // Pad B on the battle is the shuriken; with the panels open it is the back key.
    for (const char* back : {"pad B", "Escape"}) {
        SCOPED_TRACE(back);
        if (!shown("Canvas/SettingsPanel")) press("pad A");
        ASSERT_TRUE(shown("Canvas/SettingsPanel"));
        press(back);
        EXPECT_FALSE(shown("Canvas/SettingsPanel"));
        EXPECT_TRUE(shown("Canvas/PausePanel")) << "the battle stays paused";
        EXPECT_EQ(game.engine().time().timeScale, 0.f);
        EXPECT_EQ(focusedName(), "Settings") << "back on the button that opened the panel";
    }
    press("Escape");
    EXPECT_FALSE(shown("Canvas/PausePanel"));
    EXPECT_EQ(game.engine().time().timeScale, 1.f);

    // The result panels start on their way on; back leaves the battle the way it came.
    auto* panels = game::GameController::instance->UIPlayController.get();
    panels->ShowLostUI();
    walk({{"pad Down", "Canvas/LostPanel/Frame/Replay"},
          {"pad Down", "Canvas/LostPanel/Frame/Home"},
          {"pad Right", "Canvas/LostPanel/Frame/Map"}});
    game.find("Canvas/LostPanel")->setActive(false);
    panels->ShowWinUI();
    walk({{"Down", "Canvas/WinPanel/Frame/Next"}, {"Down", "Canvas/WinPanel/Frame/Replay"}});
}

}  // namespace
