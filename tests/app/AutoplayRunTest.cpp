/*
 * Lets the game play itself without a window and reads its log to see how far it came. The first
 * two tests start from a new save, one with the bot in the menus and one with a script there; the
 * last compares two battles with the same seed. Fixed steps and a fixed seed make the runs
 * repeatable, which the frame numbers and gem counts rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/RunGame.h"
#include "support/TempDir.h"

namespace {

// Where `what` first appears in the log at or after `from`; npos when it does not.
size_t after(const std::string& log, const std::string& what, size_t from) {
    // A missing step passes npos on to the following searches, so one check at the end covers the
    // presence and the order of the whole chain.
    return from == std::string::npos ? from : log.find(what, from);
}

TEST(AutoplayRunTest, FromANewSaveTheBotsWalkTheMenusIntoTheFirstBattleAndOnToTheSecond) {
    testsupport::TempDir data;
    // Two and a half minutes of play: the first battle and the walk back to the map fit well.
    testsupport::Outcome r = testsupport::runGame(
        "--headless --fixed-dt --autoplay --seed 1 --frames 9000 --dump-prefs "
        "--data-dir " +
        data.path());
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string& log = r.output;
    size_t at = after(log, "scene Home", 0);
    at = after(log, "scene Level", at);
    at = after(log, "autoplay picks level 1", at);
    at = after(log, "scene Play", at);
    at = after(log, "scene Level", at);  // NEXT on the win panel
    at = after(log, "autoplay picks level 2", at);
    EXPECT_NE(at, std::string::npos) << log;
    // The name with its equals sign is 14 characters long, so the number starts 14 further on, and
    // stoi stops at the first character that is not a digit. Winning level 1 must have raised it
    // to 2 or more.
    const size_t saved = log.find("CampaignLevel=");
    ASSERT_NE(saved, std::string::npos) << log;
    EXPECT_GE(std::stoi(log.substr(saved + 14)), 2) << log;
}

TEST(AutoplayRunTest, TheNewPlayerScriptWalksTheMenusIntoTheFirstBattleForTheBotToFight) {
    testsupport::TempDir data;
    testsupport::Outcome r = testsupport::runGame(
        "--headless --fixed-dt --autoplay --seed 1 --frames 4000 --dump-prefs "
        "--data-dir " +
        data.path() + " --script " + LF_CONTENT_DIR + "/../tests/scripts/new_player.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // The script taps a locked level on purpose, and the run must report that and still go on to
    // end with 0.
    EXPECT_NE(r.output.find("is not interactable"), std::string::npos)
        << "the tap on the locked level";
    EXPECT_EQ(r.output.find("autoplay picks"), std::string::npos)
        << "the script walks the menus, not the bot";
    EXPECT_NE(r.output.find("SkillLevel_2=2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("TotalGem="), std::string::npos);
    EXPECT_GT(r.output.find("scene Play"), r.output.find("scene Level"));
    EXPECT_NE(r.output.find("EnemyKilled="), std::string::npos) << "the bot fought";
}

}  // namespace

// The bot fights and answers the result panels; a rewarded video that the script opens there is
// the script's to watch and close.
TEST(AutoplayRunTest, AScriptWatchesTheDoubleGemVideoWhileTheBotFights) {
    testsupport::TempDir data;
    const std::string fight = "--headless --fixed-dt --autoplay --level 1 --seed 1 --dump-prefs ";
    // The first run only measures: on which frame the win panel opens and how many gems the battle
    // pays.
    data.write("won.txt", "wait 60\nquit\n");
    auto won = testsupport::runGame(fight + "--data-dir " + data.file("a") + " --script " +
                                    data.file("won.txt"));
    ASSERT_EQ(won.status, 0) << won.output;
    const size_t at = won.output.find("won after");
    const size_t frameAt = won.output.find("(frame ", at);
    ASSERT_NE(frameAt, std::string::npos) << won.output;
    // Skips the 7 characters of "(frame " to reach the number.
    const int panel = std::stoi(won.output.substr(frameAt + 7));
    const size_t gemsAt = won.output.find("TotalGem=");
    ASSERT_NE(gemsAt, std::string::npos) << won.output;
    // The 20 gems that do not come from the battle are taken off: a total of 50 means 30 earned,
    // and the doubled run must then end with 20 + 60 = 80.
    const int earned = std::stoi(won.output.substr(gemsAt + 9)) - 20;
    ASSERT_GT(earned, 0);

    // The same seed and a fresh save bring the panel up on the same frame, so the click can be set
    // 10 frames after it. The video is closed only after 10.5 s, and the last wait gives the
    // reward time to be stored.
    data.write("double.txt", "frame " + std::to_string(panel + 10) +
                                 "\nclick Canvas/WinPanel/Frame/DoubleGem\nwait 10.5\n"
                                 "click-service ads.close\nwait 0.5\nquit\n");
    auto doubled = testsupport::runGame(fight + "--data-dir " + data.file("b") + " --script " +
                                        data.file("double.txt"));
    ASSERT_EQ(doubled.status, 0) << doubled.output;
    // The newline ends the number, so that 80 does not also match 800.
    EXPECT_NE(doubled.output.find("TotalGem=" + std::to_string(20 + 2 * earned) + "\n"),
              std::string::npos)
        << doubled.output;
}
