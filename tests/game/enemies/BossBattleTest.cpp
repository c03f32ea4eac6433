#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/Registry.h"
#include "game/battle/UIPlayController.h"
#include "game/enemies/Boss_Controller.h"
#include "support/TempDir.h"
#include "tests/game/battle/BattleFixture.h"

namespace {

/// The battle fixture's content with the real bosses back in the spawner and a level table cut to
/// the opening wave, so the boss comes in as soon as the fight starts.
const std::string& bossBattleContent() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        fs::path out = fs::path(testsupport::processTempDir().file("boss_battle"));
        fs::remove_all(out);
        fs::copy(battletest::fixtureContent(), out, fs::copy_options::recursive);
        nlohmann::json play, levels;
        std::ifstream(out / "scenes" / "Play.json") >> play;
        std::ifstream(std::string(LF_CONTENT_DIR) + "/scenes/Play.json") >>
            levels;  // the shipped boss list
        std::vector<std::string> bosses;
        for (auto& o : levels["objects"])
            for (auto& c : o.value("components", nlohmann::json::array()))
                if (c.value("type", "") == "EnemySpawnController")
                    bosses = c["bossPrefabs"].get<std::vector<std::string>>();
        for (auto& o : play["objects"])
            if (o.contains("components"))
                for (auto& c : o["components"])
                    if (c.value("type", "") == "EnemySpawnController") c["bossPrefabs"] = bosses;
        std::ofstream(out / "scenes" / "Play.json") << play.dump(1);
        std::ifstream(out / "data" / "levels.json") >> levels;
        for (auto& w : levels["worlds"])
            for (auto& row : w["levels"]) {
                row["totalMeleeEnemy"] = 4;
                row["totalGunEnemy"] = 1;
                row["bossHp"] = 5000;
            }
        std::ofstream(out / "data" / "levels.json") << levels.dump(1);
        return out.string();
    }();
    return dir;
}

game::Boss_Controller* bossInPlay(battletest::Battle& b) {
    game::Boss_Controller* found = nullptr;
    b.engine().forEachRoot([&](engine::GameObject& r) {
        auto* c = r.getComponent<game::Boss_Controller>();
        if (c && r.activeSelf()) found = c;
    });
    return found;
}

}  // namespace

// On a boss level the boss arrives after the regular enemies, its death wins the battle, and a
// replay of the level brings a boss that fights like the first one.
TEST(BossBattle, BossLevelIsWonByTheBossAndReplaysAlike) {
    for (int level : {5, 30, 50}) {
        battletest::Battle b(bossBattleContent());
        ASSERT_TRUE(b.errors().empty()) << b.errors().front();
        for (int round = 0; round < 2; ++round) {
            const std::string what =
                "level " + std::to_string(level) + " round " + std::to_string(round);
            if (round == 0) b.open(level);
            b.skipIntro();
            game::Boss_Controller* boss = bossInPlay(b);
            ASSERT_NE(boss, nullptr) << what;
            EXPECT_EQ(boss->typeInfo()->name, "Boss" + std::to_string(level)) << what;
            EXPECT_FLOAT_EQ(boss->transform().position().y, -3.4f) << what;
            EXPECT_EQ(boss->health, 5000) << what;
            EXPECT_FALSE(boss->isBoss_Death) << what;
            EXPECT_LT(boss->time_Skill, 2.f) << what;
            EXPECT_EQ(b.killAll(), 5) << what;

            boss->Add_Dame_Player_Attack(5000);
            EXPECT_TRUE(b.gc().isWaitToWin) << what;
            b.seconds(1.1f);
            EXPECT_FALSE(boss->gameObject().activeSelf()) << what;
            EXPECT_TRUE(b.gc().isWin) << what;  // the quota, boss included, is reached
            b.seconds(2.5f);
            EXPECT_TRUE(b.shown("Canvas/WinPanel")) << what;
            // Replay: the panel reloads the battle scene.
            b.gc().UIPlayController->PlayAgain();
            b.frames(1);
        }
    }
}
