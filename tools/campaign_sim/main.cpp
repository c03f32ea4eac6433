// campaign_sim: plays the 50-level campaign headless with the autoplay bot, from a new save,
// spending gems between battles, and writes campaign.csv and campaign.png.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "game/StrongFighterBattle.h"
#include "tools/campaign_sim/CampaignRun.h"
#include "tools/campaign_sim/PlotCanvas.h"

namespace {

void plot(const std::vector<campaign::BattleRecord>& rs, int lastLevel, const std::string& path) {
    const int W = 1000, H = 560, L = 60, R = 20, top1 = 30, h1 = 300, top2 = 390, h2 = 130;
    campaign::PlotCanvas c(W, H, 0xFFFFFF);
    const double tMax = 160, gMax = 60;
    const int plotW = W - L - R;
    auto xOf = [&](int level) { return L + (level - 1) * plotW / lastLevel; };
    const int barW = std::max(3, plotW / lastLevel - 4);
    auto y1 = [&](double t) { return top1 + h1 - static_cast<int>(std::min(t, tMax) / tMax * h1); };
    auto y2 = [&](double g) { return top2 + h2 - static_cast<int>(std::min(g, gMax) / gMax * h2); };
    // Target bands: regular battles 40..120 s, boss fights 15..60 s.
    c.fill(L, y1(120), W - R, y1(40), 0xE8F4E8);
    c.fill(L, y1(60), W - R, y1(15), 0xF0E6F8);
    for (int t = 0; t <= 160; t += 20) {
        c.line(L, y1(t), W - R, y1(t), 0xDDDDDD);
        c.text(12, y1(t) - 8, std::to_string(t), 13, 0x444444);
    }
    for (int g = 0; g <= 60; g += 20) {
        c.line(L, y2(g), W - R, y2(g), 0xDDDDDD);
        c.text(12, y2(g) - 8, std::to_string(g), 13, 0x444444);
    }
    // Bars for the battle that won each level (the boss's part on top in purple), then a red dot
    // above the bar for every lost attempt at that level.
    std::map<int, double> wonTime;
    for (auto& r : rs) {
        if (!r.won) continue;
        const int x = xOf(r.level) + 2;
        wonTime[r.level] = r.gameSeconds;
        c.fill(x, y1(r.gameSeconds), x + barW - 1, y1(0), 0x2E8B57);
        if (r.bossSeconds > 0)
            c.fill(x, y1(r.gameSeconds), x + barW - 1, y1(r.gameSeconds - r.bossSeconds), 0x7B3FB5);
        c.fill(x, y2(r.gems), x + barW - 1, y2(0), 0xE0A020);
    }
    std::map<int, int> losses;
    for (auto& r : rs)
        if (!r.won)
            c.dot(xOf(r.level) + 2 + barW / 2, y1(wonTime[r.level]) - 8 - 10 * losses[r.level]++, 4,
                  0xD62828);
    c.line(L, top1, L, top1 + h1, 0x000000);
    c.line(L, top1 + h1, W - R, top1 + h1, 0x000000);
    c.line(L, top2, L, top2 + h2, 0x000000);
    c.line(L, top2 + h2, W - R, top2 + h2, 0x000000);
    for (int lv = 1; lv <= lastLevel; ++lv)
        if (lv == 1 || lv % 5 == 0)
            c.text(xOf(lv) + 1, top2 + h2 + 6, std::to_string(lv), 13, 0x222222);
    c.text(L + 10, 6,
           "Seconds of game time to win each level (purple: the boss's part; red dot: a lost try)",
           15, 0x222222);
    c.text(L + 10, top2 - 24, "Gems picked up in the winning battle", 15, 0x222222);
    c.text(12, top2 + h2 + 6, "level", 13, 0x222222);
    std::string err;
    if (!c.savePng(path, err)) std::fprintf(stderr, "campaign_sim: %s\n", err.c_str());
}

}  // namespace

/// Frames per second of one battle, headless, no drawing: level `level` with a fighter too strong
/// to fall, so the spawner keeps the caps full (the bot fights too when `bot` is set).
int bench(const std::string& contentDir, int level, bool withBot, int frames) {
    engine::Log::setEchoToStderr(false);
    app::EngineSetup setup;
    setup.contentDir = contentDir;
    setup.render = false;
    std::string error;
    auto eng = app::makeEngine(setup, error);
    if (!eng) {
        std::fprintf(stderr, "campaign_sim: %s\n", error.c_str());
        return 1;
    }
    game::StrongFighterBattle battle(*eng, level);
    battle.begin(withBot);
    const auto t0 = std::chrono::steady_clock::now();
    int maxMelee = 0, maxGun = 0, minMelee = 99, minGun = 99;
    for (int i = 0; i < frames; ++i) {
        battle.frame(withBot);
        int m = eng->pools().activeCount("EnemiesMelees"),
            g = eng->pools().activeCount("EnemiesGuns");
        maxMelee = std::max(maxMelee, m), maxGun = std::max(maxGun, g);
        minMelee = std::min(minMelee, m), minGun = std::min(minGun, g);
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf(
        "level %d%s: %d frames in %.3f s = %.0f frames/s; melee in play %d..%d, gun %d..%d, "
        "bullets %d\n",
        level, withBot ? " with the bot" : "", frames, s, frames / s, minMelee, maxMelee, minGun,
        maxGun, eng->pools().size("EnemyBullet"));
    return 0;
}

int main(int argc, char** argv) {
    campaign::RunOptions o;
    o.contentDir = app::defaultContentDir();
    std::string out = ".";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--seed")
            o.seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--out")
            out = next();
        else if (a == "--content")
            o.contentDir = next();
        else if (a == "--max-attempts")
            o.maxAttempts = std::atoi(next().c_str());
        else if (a == "--bench") {
            int level = std::atoi(next().c_str());
            return bench(o.contentDir, level, false, 60000) |
                   bench(o.contentDir, level, true, 60000);
        } else if (a == "--levels") {
            std::string v = next();
            auto dash = v.find('-');
            o.firstLevel = std::atoi(v.substr(0, dash).c_str());
            o.lastLevel =
                dash == std::string::npos ? o.firstLevel : std::atoi(v.substr(dash + 1).c_str());
        } else {
            std::printf(
                "usage: campaign_sim [--seed S] [--out DIR] [--content DIR] [--levels A-B] "
                "[--max-attempts N] [--bench LEVEL]\n");
            return a == "--help" ? 0 : 1;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    std::string csvPath = out + "/campaign.csv";
    FILE* csv = std::fopen(csvPath.c_str(), "w");
    if (!csv) {
        std::fprintf(stderr, "campaign_sim: cannot write %s\n", csvPath.c_str());
        return 1;
    }
    std::fprintf(csv,
                 "battle,level,attempt,won,game_time_s,boss_time_s,gems,deaths,fighter_level,gem_"
                 "balance,stat_levels,skill_levels,rss_kb\n");
    campaign::CampaignRun run(o);
    std::string error;
    bool ok = run.run(error, [&](const campaign::BattleRecord& r) {
        std::fprintf(csv, "%d,%d,%d,%d,%.2f,%.2f,%d,%d,%d,%d,%d,%d,%ld\n", r.battle, r.level,
                     r.attempt, r.won ? 1 : 0, r.gameSeconds, r.bossSeconds, r.gems, r.deaths,
                     r.fighterLevel, r.gemBalance, r.statLevels, r.skillLevels, r.rssKb);
        std::fflush(csv);
        std::printf(
            "level %2d try %d: %s in %6.1f s (boss %5.1f s), %2d gems, %2d deaths, fighter %d, rss "
            "%ld kB%s\n",
            r.level, r.attempt, r.won ? "won " : "lost", r.gameSeconds, r.bossSeconds, r.gems,
            r.deaths, r.fighterLevel, r.rssKb, r.timedOut ? " (time limit)" : "");
        std::fflush(stdout);
    });
    std::fclose(csv);
    if (!ok) {
        std::fprintf(stderr, "campaign_sim: %s\n", error.c_str());
        return 1;
    }
    plot(run.records(), o.lastLevel, out + "/campaign.png");
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int battles = static_cast<int>(run.records().size());
    std::printf(
        "reached level %d of %d in %d battles; %.1f s wall, %llu frames (%.0f frames/s), peak rss "
        "%ld kB\n",
        run.reached(), o.lastLevel, battles, wall, static_cast<unsigned long long>(run.frames()),
        run.frames() / wall, campaign::peakRssKb());
    return run.reached() == o.lastLevel ? 0 : 2;
}
