// A kill at any moment of spending or earning gems (a stat or skill level bought, the rating
// reward, a boss-challenge prize) neither loses gems nor gives anything for nothing: the save
// always holds exactly the gems it started with, plus what it earned, less the price of every
// level it bought. LF_VALUE_KILLS sets how many random kills each kind of action gets (a few
// here; scripts/kill-soak.sh runs hundreds).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace {

constexpr int kStartGems = 2000000;

using Save = std::map<std::string, int>;

Save readSave(const std::string& dir) {
    engine::Log::setEchoToStderr(false);
    std::string error;
    auto store = engine::SqlitePrefStore::open(dir, &error);
    EXPECT_TRUE(store) << error;
    Save save;
    if (store)
        for (auto& [key, value] : store->entries()) save[key] = value;
    return save;
}

void seed(const std::string& dir) {
    engine::Log::setEchoToStderr(false);
    std::string error;
    auto store = engine::SqlitePrefStore::open(dir, &error);
    ASSERT_TRUE(store) << error;
    store->setInt("TotalGem", kStartGems);
}

int value(const Save& save, const std::string& key, int fallback) {
    auto it = save.find(key);
    return it == save.end() ? fallback : it->second;
}

/// Gems of levels 1 to level - 1 at price step per level.
int priceOfLevels(int level, int step) {
    return step * (level - 1) * level / 2;
}

std::vector<int> bossPrizes() {
    std::ifstream in(std::string(LF_CONTENT_DIR) + "/data/bosses.json");
    const auto table = nlohmann::json::parse(in);
    std::vector<int> prizes;
    for (auto& row : table["bosses"]) prizes.push_back(row["prize"].get<int>());
    return prizes;
}

/// The gems the save must hold for the levels, flags and bosses it holds.
int gemsOwed(const Save& save) {
    int gems = kStartGems;
    gems -= priceOfLevels(value(save, "BaseDamageLevel", 1), 50);
    gems -= priceOfLevels(value(save, "BaseDefLevel", 1), 50);
    gems -= priceOfLevels(value(save, "BaseHealthLevel", 1), 50);
    gems -= priceOfLevels(value(save, "BaseCritDamageLevel", 1), 40);
    for (int id = 1; id <= 5; ++id)
        gems -= priceOfLevels(value(save, "SkillLevel_" + std::to_string(id), 1), 10);
    if (value(save, "RateGame", 0) == 1) gems += 100;
    static const std::vector<int> prizes = bossPrizes();
    for (int boss = 1; boss < value(save, "BOSS_LV", 1); ++boss)
        gems += prizes[static_cast<size_t>(boss - 1)];
    return gems;
}

std::string describe(const Save& save) {
    std::string s;
    for (auto& [k, v] : save) s += k + "=" + std::to_string(v) + " ";
    return s;
}

testsupport::ChildProcess spend(const std::string& dir, const char* action, const char* stop) {
    return testsupport::ChildProcess(
        {std::string(LF_HELPER_DIR) + "/value_kill_game_main", LF_CONTENT_DIR, dir, action, stop});
}

// Killed right after the first write of each action, before the rest: nothing of it is kept.
TEST(ValueKill, AKillBetweenTheWritesOfAnActionKeepsNoneOfThem) {
    for (const char* action : {"stat", "skill", "rate", "boss"}) {
        SCOPED_TRACE(action);
        testsupport::TempDir data;
        seed(data.path());
        {
            auto child = spend(data.path(), action, "between");
            ASSERT_TRUE(child.waitFor("stopped")) << child.output();
            const int status = child.reap(SIGKILL);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        const Save save = readSave(data.path());
        EXPECT_EQ(value(save, "TotalGem", 20), gemsOwed(save)) << describe(save);
        EXPECT_EQ(save, (Save{{"TotalGem", kStartGems}})) << describe(save);
    }
}

int killsPerAction() {
    const char* n = std::getenv("LF_VALUE_KILLS");
    return n ? std::max(1, std::atoi(n)) : 8;
}

class ValueKillAtRandom : public ::testing::TestWithParam<const char*> {};

// Killed at a random moment while the action repeats; the moments spread over how long the
// whole run of actions takes.
TEST_P(ValueKillAtRandom, LosesAndMintsNothing) {
    const char* action = GetParam();
    std::chrono::duration<double> span{};
    {
        testsupport::TempDir data;
        seed(data.path());
        auto child = spend(data.path(), action, "none");
        ASSERT_TRUE(child.waitFor("ready\n")) << child.output();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(child.waitFor("done\n")) << child.output();
        span = std::chrono::steady_clock::now() - start;
    }
    const double wholeMs = span.count() * 1000;
    std::mt19937 random(20240617);
    std::uniform_real_distribution<double> moment(0, 1);
    // Kills that come after the last action (this run faster than the first) count for nothing:
    // kill again, sooner, until enough have landed while it bought or earned.
    const int wanted = killsPerAction();
    int midway = 0, kills = 0;
    while (midway < wanted && kills < 3 * wanted) {
        testsupport::TempDir data;
        seed(data.path());
        {
            auto child = spend(data.path(), action, "none");
            ASSERT_TRUE(child.waitFor("ready\n")) << child.output();
            std::this_thread::sleep_for(span * moment(random));
            child.reap(SIGKILL);
            const bool late = child.waitFor("done\n", 100);  // what it printed before the end
            midway += !late;
            if (late) span *= 0.7;
        }
        ++kills;
        const Save save = readSave(data.path());
        ASSERT_EQ(value(save, "TotalGem", 20), gemsOwed(save))
            << "kill " << kills << " of " << action << ": " << describe(save);
    }
    std::printf("%s: %d kills, %d of them while buying or earning (a whole run takes %.1f ms)\n",
                action, kills, midway, wholeMs);
    EXPECT_EQ(midway, wanted);
}

INSTANTIATE_TEST_SUITE_P(Actions, ValueKillAtRandom, ::testing::Values("stat", "skill", "mix"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
