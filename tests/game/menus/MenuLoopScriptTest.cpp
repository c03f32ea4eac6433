// The whole loop of the game played three times from a new save, once with each hand: the
// keyboard alone, a gamepad alone and touches alone (tests/scripts/loop_*.txt) enter and leave
// every screen on the way: level 1 and its win, the upgrade, skill and store panels with the
// store's sheet, the settings, levels 2 to 5 with their ads, the boss challenge and the hub.
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

struct Hand {
    const char* script;
    const char* setting;  // what its visit to the settings changed
};

class MenuLoopScript : public ::testing::TestWithParam<Hand> {};

TEST_P(MenuLoopScript, EveryScreenIsEnteredAndLeftWithOneHandAlone) {
    testsupport::TempDir data;
    const std::string scripts = std::string(LF_CONTENT_DIR) + "/../tests/scripts/";
    // The bot fights (gentle levels, soon over); the script does everything else.
    auto r = testsupport::runGame("--headless --dump-prefs --content " + battletest::easyContent() +
                                  " --data-dir " + data.path() + " --script " + scripts +
                                  GetParam().script);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const char* want : {"scene BossChallenge", "Bought: 'gem1'", "CampaignLevel=6\n",
                             "SkillLevel_1=2\n", "SkillLevel_2=2\n"})
        EXPECT_NE(r.output.find(want), std::string::npos) << want << "\n" << r.output;
    EXPECT_NE(r.output.find(GetParam().setting), std::string::npos) << r.output;
    // Each of the five battles was left past an interstitial, closed by the same hand.
    int closed = 0;
    for (size_t at = r.output.find("ads: interstitial closed"); at != std::string::npos;
         at = r.output.find("ads: interstitial closed", at + 1))
        ++closed;
    EXPECT_EQ(closed, 5) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Hands, MenuLoopScript,
                         ::testing::Values(Hand{"loop_keyboard.txt", "Key_strike=6\n"},
                                           Hand{"loop_gamepad.txt", "Pad_shurikenStorm=4\n"},
                                           Hand{"loop_touch.txt", "LeftHanded=1\n"}),
                         [](const auto& info) {
                             std::string s = info.param.script;
                             return s.substr(5, s.find('.') - 5);
                         });

}  // namespace
