#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/io/FileSystem.h"
#include "support/RunGame.h"
#include "support/TempDir.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

using testsupport::Outcome;

// Without interstitials, which would stop the scripted way out of the battle until closed.
Outcome lanefighter(const std::string& args) {
    return testsupport::runGame("--headless --fixed-dt --setting localAds.fail=interstitial " +
                                args);
}

const std::string kScripts = std::string(LF_CONTENT_DIR) + "/../tests/scripts/";

}  // namespace

// The real fighter against real enemies of 1 health: the scripted keys win level 1, the win
// panel's button leads to the world map and the campaign has advanced.
TEST(BattleScript, PlaysABattleToItsWinPanel) {
    testsupport::TempDir data;
    Outcome r = lanefighter("--content " + battletest::easyContent() +
                            " --seed 1 --level 1 --dump-prefs --data-dir " + data.path() +
                            " --script " + kScripts + "battle_win.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene Level"), std::string::npos);
    EXPECT_NE(r.output.find("CampaignLevel=2"), std::string::npos) << r.output;
}

TEST(BattleScript, PlaysABattleToItsLostPanel) {
    testsupport::TempDir data;
    Outcome r = lanefighter("--level 1 --seed 1 --dump-prefs --data-dir " + data.path() +
                            " --script " + kScripts + "battle_lost.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("scene Home"), std::string::npos);
    EXPECT_EQ(r.output.find("CampaignLevel=2"), std::string::npos);
}

// A battle played from a script and recorded replays from the recording alone (its seed, step,
// level and settings are in it) to the same end: the same frames, the same gems and the same world.
TEST(BattleScript, ARecordedBattleReplaysFromTheRecordingAlone) {
    testsupport::TempDir data;
    const std::string rec = data.file("battle.txt");
    Outcome played =
        lanefighter("--content " + battletest::easyContent() +
                    " --seed 1 --level 1 --stats --dump-prefs --data-dir " + data.file("a") +
                    " --record " + rec + " --script " + kScripts + "battle_win.txt");
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_NE(played.output.find("CampaignLevel=2"), std::string::npos) << played.output;
    auto recorded = engine::fs::readText(rec);
    ASSERT_TRUE(recorded);
    EXPECT_NE(recorded->find("\nsetting localAds.fail=interstitial\n"), std::string::npos);
    Outcome replayed =
        testsupport::runGame({"--headless", "--content", battletest::easyContent(), "--stats",
                              "--dump-prefs", "--data-dir", data.file("b"), "--script", rec});
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    auto ending = [](const std::string& out) {
        std::string s = out.substr(out.rfind("frames="));
        return s.substr(0, s.find(' ')) + s.substr(s.find("state_hash="));
    };
    EXPECT_EQ(ending(replayed.output), ending(played.output));
    EXPECT_NE(replayed.output.find("CampaignLevel=2"), std::string::npos);
}
