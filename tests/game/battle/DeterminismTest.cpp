#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "game/bots/BattleStateHash.h"
#include "game/bots/BotFixture.h"

namespace {

using bottest::BotBattle;

struct Save {
    std::vector<std::pair<std::string, int>> values;
};

struct Played {
    std::vector<uint64_t> hashes;  // one a frame
    int outcome = 0;
};

/// One battle with the bot at the controls, hashed after every frame; it ends a second after a
/// result panel opens (or after three minutes).
Played play(uint64_t seed, int level, const Save& save) {
    Played out;
    BotBattle b(seed);
    EXPECT_TRUE(b.ok()) << b.error();
    if (!b.ok()) return out;
    for (auto& [key, value] : save.values) b.prefs().setInt(engine::PrefKey(key), value);
    b.open(level);
    int after = 0;
    for (int i = 0; i < 180 * 60 && after < 60; ++i) {
        b.engine().step(BotBattle::kDt);
        b.bot().afterFrame();
        out.hashes.push_back(game::battleStateHash(b.engine()));
        if (b.bot().outcome() != 0) ++after;
    }
    out.outcome = b.bot().outcome();
    return out;
}

/// The first frame where two runs differ, or -1.
long firstDifference(const Played& a, const Played& b) {
    const size_t n = std::min(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < n; ++i)
        if (a.hashes[i] != b.hashes[i]) return static_cast<long>(i);
    return a.hashes.size() == b.hashes.size() ? -1 : static_cast<long>(n);
}

const Save kNewSave{};
const Save kUpgraded{{{"PlayerLevel", 8},
                      {"BaseDamageLevel", 5},
                      {"BaseDefLevel", 4},
                      {"BaseHealthLevel", 5},
                      {"SkillLevel_1", 10},
                      {"SkillLevel_2", 10},
                      {"SkillLevel_3", 10},
                      {"SkillLevel_4", 10},
                      {"SkillLevel_5", 10},
                      {"TotalGem", 345}}};

TEST(Determinism, OneSeedAndOneSaveGiveTheSameBattleFrameByFrame) {
    struct Case {
        const char* what;
        uint64_t seed;
        int level;
        const Save* save;
    };
    const Case cases[] = {
        {"a new player on level 1", 3, 1, &kNewSave},
        {"an upgraded player against the first boss", 7, 5, &kUpgraded},
        {"a new player overrun on a late level", 11, 30, &kNewSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Played first = play(c.seed, c.level, *c.save);
        Played second = play(c.seed, c.level, *c.save);
        // Long enough to mean something.
        ASSERT_GT(first.hashes.size(), 300u);
        EXPECT_NE(first.outcome, 0) << "the battle did not end";
        EXPECT_EQ(firstDifference(first, second), -1);
        EXPECT_EQ(first.outcome, second.outcome);
    }
}

TEST(Determinism, AnotherSeedGivesAnotherBattle) {
    Played a = play(3, 1, kNewSave);
    Played b = play(4, 1, kNewSave);
    // The stage's look and the opening wave come from the seed: they part at once.
    const long parted = firstDifference(a, b);
    EXPECT_GE(parted, 0);
    EXPECT_LT(parted, 60);
}

}  // namespace
