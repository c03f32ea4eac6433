#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace campaign {

/// One battle as the simulator saw it.
struct BattleRecord {
    int battle = 0;  ///< running number
    int level = 0;
    int attempt = 0;  ///< 1 for the first try of a level
    bool won = false;
    bool timedOut = false;  ///< neither side won within the time limit (counted as a loss)
    double gameSeconds = 0;
    double bossSeconds = 0;  ///< from the boss's arrival to the end (boss levels)
    int gems = 0;            ///< picked up in the battle
    int deaths = 0;          ///< enemy deaths the battle counted before its end
    int fighterLevel = 0;    ///< after the battle
    int gemBalance = 0;      ///< after spending
    int statLevels = 0;      ///< sum of the four base stat levels, after spending
    int skillLevels = 0;     ///< sum of the five skill levels, after spending
    long rssKb = 0;          ///< resident memory after the battle
};

struct RunOptions {
    std::string contentDir;
    uint64_t seed = 1;
    int firstLevel = 1;
    int lastLevel = 50;
    int maxAttempts = 12;  ///< per level; the run stops at a level not won by then
    double maxBattleSeconds = 600;
};

/// Plays the campaign from a new save with the autoplay bot; between battles it spends the gems
/// on the cheapest upgrade or skill it can afford, through PlayerData's own price and level
/// operations, until nothing is affordable. A lost level is replayed.
class CampaignRun {
public:
    explicit CampaignRun(RunOptions options) : options_(std::move(options)) {}

    /// False with error when the game cannot start.
    bool run(std::string& error, const std::function<void(const BattleRecord&)>& onBattle = {});

    [[nodiscard]] const std::vector<BattleRecord>& records() const { return records_; }
    /// The last level won (0 if none).
    [[nodiscard]] int reached() const { return reached_; }
    [[nodiscard]] uint64_t frames() const { return frames_; }

private:
    BattleRecord playOne(engine::Engine& eng, int level, int attempt);
    void spend();

    RunOptions options_;
    std::vector<BattleRecord> records_;
    int reached_ = 0;
    uint64_t frames_ = 0;
};

/// Resident memory of this process now, in kB (0 where unknown).
long currentRssKb();
/// Peak resident memory of this process, in kB.
long peakRssKb();

}  // namespace campaign
