// campaign_sim: plays the 50-level campaign headless with the autoplay bot, from a new save,
// spending gems between battles, and writes campaign.csv and campaign.png.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "game/StrongFighterBattle.h"
#include "tools/campaign_sim/CampaignRun.h"
#include "tools/campaign_sim/CurvePlot.h"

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
    // The clock starts after the engine and the battle are set up, so only the frames and the pool
    // counts are timed.
    const auto t0 = std::chrono::steady_clock::now();
    // The minima start at 99 and so follow the counts only below that; the ranges include the very
    // first frames.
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
    int seeds = 0;  // 0: the one --seed
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value, so the loop does not read it as an option of its own.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--seed")
            o.seed = std::strtoull(next().c_str(), nullptr, 10);
        else if (a == "--seeds")
            seeds = std::max(1, std::atoi(next().c_str()));
        else if (a == "--out")
            out = next();
        else if (a == "--content")
            o.contentDir = next();
        else if (a == "--max-attempts")
            o.maxAttempts = std::atoi(next().c_str());
        else if (a == "--bench") {
            int level = std::atoi(next().c_str());
            // Runs at once with the options read so far, so --content has to come before --bench.
            // The single | evaluates both sides: a failure in one benchmark does not skip the
            // other, and either one makes the exit code 1.
            return bench(o.contentDir, level, false, 60000) |
                   bench(o.contentDir, level, true, 60000);
        } else if (a == "--levels") {
            std::string v = next();
            auto dash = v.find('-');
            // "5-12" gives levels 5 to 12. Without a dash, find returns npos, substr takes the
            // whole text, and "7" plays level 7 alone.
            o.firstLevel = std::atoi(v.substr(0, dash).c_str());
            o.lastLevel =
                dash == std::string::npos ? o.firstLevel : std::atoi(v.substr(dash + 1).c_str());
        } else {
            std::printf(
                "usage: campaign_sim [--seed S | --seeds N] [--out DIR] [--content DIR] "
                "[--levels A-B] [--max-attempts N] [--bench LEVEL]\n");
            return a == "--help" ? 0 : 1;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    std::string csvPath = out + "/campaign.csv";
    // Opened before the first battle, so an output folder that is absent or not writable stops the
    // program before any time is spent playing. An existing campaign.csv is emptied here.
    FILE* csv = std::fopen(csvPath.c_str(), "w");
    if (!csv) {
        std::fprintf(stderr, "campaign_sim: cannot write %s\n", csvPath.c_str());
        return 1;
    }
    // The columns must stay in the same order as the values in the battle callback below.
    std::fprintf(csv,
                 "seed,battle,level,attempt,won,game_time_s,boss_time_s,gems,deaths,fighter_level,"
                 "gem_balance,stat_levels,skill_levels,rss_kb\n");
    // --seeds N plays the campaign once for each of the seeds 1 to N, one after the other.
    std::vector<uint64_t> seedList;
    // --seeds wins over --seed, whichever comes first on the command line.
    if (seeds > 0)
        for (int s = 1; s <= seeds; ++s) seedList.push_back(static_cast<uint64_t>(s));
    else
        seedList.push_back(o.seed);
    std::vector<std::vector<campaign::BattleRecord>> runs;
    uint64_t frames = 0;
    int finished = 0;
    for (uint64_t seed : seedList) {
        campaign::RunOptions one = o;
        one.seed = seed;
        campaign::CampaignRun run(one);
        std::string error;
        bool ok = run.run(error, [&](const campaign::BattleRecord& r) {
            // The cast matches %llu, because uint64_t is a different integer type on some
            // platforms. A timed-out battle is written as won = 0 like any other loss; only the
            // console line tells them apart.
            std::fprintf(csv, "%llu,%d,%d,%d,%d,%.2f,%.2f,%d,%d,%d,%d,%d,%d,%ld\n",
                         static_cast<unsigned long long>(seed), r.battle, r.level, r.attempt,
                         r.won ? 1 : 0, r.gameSeconds, r.bossSeconds, r.gems, r.deaths,
                         r.fighterLevel, r.gemBalance, r.statLevels, r.skillLevels, r.rssKb);
            // Flushed per battle, so the rows already written survive if a long run is
            // interrupted.
            std::fflush(csv);
            std::printf(
                "seed %llu level %2d try %d: %s in %6.1f s (boss %5.1f s), %2d gems, %2d deaths, "
                "fighter %d, rss %ld kB%s\n",
                static_cast<unsigned long long>(seed), r.level, r.attempt, r.won ? "won " : "lost",
                r.gameSeconds, r.bossSeconds, r.gems, r.deaths, r.fighterLevel, r.rssKb,
                r.timedOut ? " (time limit)" : "");
            std::fflush(stdout);
        });
        // An error ends the whole program: later seeds are not played and no plot is drawn, but
        // the rows written so far stay in the CSV.
        if (!ok) {
            std::fclose(csv);
            std::fprintf(stderr, "campaign_sim: %s\n", error.c_str());
            return 1;
        }
        std::printf("seed %llu: reached level %d of %d in %zu battles\n",
                    static_cast<unsigned long long>(seed), run.reached(), o.lastLevel,
                    run.records().size());
        // Adds 1 when the last level won is the last one asked for. With --levels 1-50, a run
        // stuck at level 31 has reached 30 and adds nothing.
        finished += run.reached() == o.lastLevel;
        frames += run.frames();
        // Copied because run is destroyed at the end of this pass, while the plot needs the
        // records of every seed together.
        runs.push_back(run.records());
    }
    std::fclose(csv);
    // The plot's axis begins at level 1 even when --levels starts later, so the slots of levels
    // not played stay blank.
    campaign::plotCampaign(runs, o.lastLevel, out + "/campaign.png");
    // Wall time runs from before the CSV was opened to after the plot was saved, so the overall
    // frames/s also carries engine start-up and drawing, unlike the figure from --bench.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%d of %zu runs finished; %.1f s wall, %llu frames (%.0f frames/s), peak rss %ld kB\n",
        finished, runs.size(), wall, static_cast<unsigned long long>(frames),
        static_cast<double>(frames) / wall, campaign::peakRssKb());
    // Exit code 0 means every seed reached the last level, 2 that at least one stopped short, and
    // 1 is kept for errors. With --seeds 3 and two full runs, 2 differs from 3, so the result is
    // 2.
    return finished == static_cast<int>(runs.size()) ? 0 : 2;
}
