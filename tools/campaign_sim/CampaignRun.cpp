/*
 * Plays the campaign with a bot and no display, level by level, retrying a lost level up to a
 * limit and stopping at the first one it cannot win. Each battle is stepped at a fixed frame time,
 * then the gems are spent on upgrades, and the record of the battle is completed, stored and
 * handed to the callback. Progress lives in the PlayerData instance, so upgrades bought after one
 * battle count in the next, lost attempts included.
 */
#include "tools/campaign_sim/CampaignRun.h"

#include <sys/resource.h>

#include <cstdio>
#include <memory>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/GameSession.h"
#include "game/battle/GameController.h"
#include "game/bots/AutoplayBot.h"
#include "game/core/PlayerData.h"
#include "game/enemies/Boss_Controller.h"
#include "game/menus/LevelController.h"

namespace campaign {

namespace {
constexpr float kDt = 1.f / 60.f;
}

// Takes the second field of statm, the resident pages, and counts 4 kB a page: 250 pages give
// 1000. An unreadable file gives 0.
long currentRssKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return n == 2 ? resident * 4 : 0;
}

long peakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// False means only that the game could not be set up or started. A campaign that ends early on a
// lost level still returns true, with reached_ left at the last level won.
bool CampaignRun::run(std::string& error,
                      const std::function<void(const BattleRecord&)>& onBattle) {
    engine::Log::setEchoToStderr(false);
    app::EngineSetup setup;
    setup.contentDir = options_.contentDir;
    setup.headless = true;
    setup.render = false;
    setup.seed = options_.seed;
    auto eng = app::makeEngine(setup, error);
    if (!eng) return false;
    // Boot as `--level N` does (the long-lived managers come from the boot scene).
    game::GameSession session(*eng, {options_.firstLevel, false});
    if (!session.begin()) {
        error = "the game did not start";
        return false;
    }
    bool first = true;
    for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
        bool won = false;
        for (int attempt = 1; attempt <= options_.maxAttempts && !won; ++attempt) {
            game::LevelController::this_Level = level;
            // The first battle runs in the scene the session began with. Later ones, retries too,
            // load Play afresh, after this_Level has been set.
            if (!first) eng->loadScene("Play");
            first = false;
            BattleRecord r = playOne(*eng, level, attempt);
            // Spending comes before the reads below, so gemBalance is what is left over and the
            // levels include the new purchases.
            spend();
            game::PlayerData* data = game::PlayerData::Instance.get();
            r.gemBalance = data->GetTotalGem();
            r.statLevels = data->GetBaseDamageLevel() + data->GetBaseDefLevel() +
                           data->GetBaseHealthLevel() + data->GetBaseCritDamageLevel();
            for (int id = 1; id <= 5; ++id) r.skillLevels += data->GetSkillLevel(id);
            r.battle = static_cast<int>(records_.size()) + 1;
            r.rssKb = currentRssKb();
            records_.push_back(r);
            if (onBattle) onBattle(r);
            won = r.won;
        }
        if (!won) break;
        reached_ = level;
    }
    return true;
}

BattleRecord CampaignRun::playOne(engine::Engine& eng, int level, int attempt) {
    BattleRecord r;
    r.level = level;
    r.attempt = attempt;
    eng.step(kDt);  // the scene change takes effect
    ++frames_;
    game::AutoplayBot bot(eng);
    game::PlayerData* data = game::PlayerData::Instance.get();
    const int killedBefore = data->GetEnemyKilled();
    int killed = killedBefore;
    double t = 0, bossAt = -1;
    const bool bossLevel = level % 5 == 0;
    while (bot.outcome() == 0 && t < options_.maxBattleSeconds) {
        eng.step(kDt);
        ++frames_;
        bot.afterFrame();
        const float scale = eng.time().timeScale;
        // t counts game time: at a timeScale of 2 a frame adds 1/30 s, and a paused frame adds
        // nothing, towards the battle limit either.
        if (scale > 0) {
            t += kDt * scale;
            killed = data->GetEnemyKilled();  // clearing on "GameLost" comes with time stopped
        }
        // The search runs on every 15th frame only, so at normal speed the boss may be noticed up
        // to a quarter of a second late.
        if (bossLevel && bossAt < 0 && frames_ % 15 == 0 &&
            eng.findObjectOfType<game::Boss_Controller>())
            bossAt = t;
    }
    r.won = bot.outcome() == 1;
    // An outcome still 0 here means that the time limit ended the loop, which is neither a win nor
    // a decided loss.
    r.timedOut = bot.outcome() == 0;
    r.gameSeconds = t;
    if (bossAt >= 0) r.bossSeconds = t - bossAt;
    if (auto* gc = game::GameController::instance.get()) r.gems = gc->currentGem;
    r.deaths = killed - killedBefore;
    r.fighterLevel = data->GetExpLevel();
    return r;
}

void CampaignRun::spend() {
    game::PlayerData* d = game::PlayerData::Instance.get();
    // Cheapest first: each buy is one level of a base stat (up to 100) or a skill (up to 50).
    for (;;) {
        int best = -1, bestPrice = 0;
        auto consider = [&](int which, int price, bool open) {
            // The strict comparison keeps the earlier candidate on equal prices, so base damage
            // goes before a skill at the same cost.
            if (open && d->IsEnoughGem(price) && (best < 0 || price < bestPrice)) {
                best = which;
                bestPrice = price;
            }
        };
        consider(0, d->GetGemToUpgradeBaseDamage(), d->GetBaseDamageLevel() < 100);
        consider(1, d->GetGemToUpgradeBaseDef(), d->GetBaseDefLevel() < 100);
        consider(2, d->GetGemToUpgradeBaseHealth(), d->GetBaseHealthLevel() < 100);
        consider(3, d->GetGemToUpgradeBaseCritDamage(), d->GetBaseCritDamageLevel() < 100);
        // Skills 1 to 5 become choices 4 to 8, after the four stats; the default case below
        // subtracts 3 to get the id back.
        for (int id = 1; id <= 5; ++id)
            consider(3 + id, d->GetGemUpgradeSkill(id), d->GetSkillLevel(id) < 50);
        // Prices and balance are read anew each round, and the loop ends once nothing below its
        // cap is affordable.
        if (best < 0) return;
        d->ConsumeGem(bestPrice);
        switch (best) {
            case 0:
                d->UpBaseDamageLevel();
                break;
            case 1:
                d->UpBaseDefLevel();
                break;
            case 2:
                d->UpBaseHealthLevel();
                break;
            case 3:
                d->UpBaseCritDamageLevel();
                break;
            default:
                d->UpSKillLevel(best - 3);
                break;
        }
    }
}

}  // namespace campaign
