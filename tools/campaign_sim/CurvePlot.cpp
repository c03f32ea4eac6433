/*
 * Draws two bar charts over a shared level axis, battle time above and gems below. The battles of
 * all runs are first grouped by level, wins giving samples and losses only a count; each level's
 * samples are then reduced to medians and drawn. Later shapes cover earlier ones, so the order
 * matters: bands, grid, bars, then axes and labels.
 */
#include "tools/campaign_sim/CurvePlot.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/campaign_sim/PlotCanvas.h"

namespace campaign {

namespace {

// Takes its own copy, so sorting leaves the caller's samples in order. An even count averages the
// middle two: 40, 50, 70, 90 gives 60.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Level {
    std::vector<double> seconds, bossSeconds, gems;
    int losses = 0;
};

}  // namespace

void plotCampaign(const std::vector<std::vector<BattleRecord>>& runs, int lastLevel,
                  const std::string& path) {
    const int W = 1000, H = 560, L = 60, R = 20, top1 = 30, h1 = 300, top2 = 390, h2 = 130;
    PlotCanvas c(W, H, 0xFFFFFF);
    const double tMax = 160, gMax = 60;
    const int plotW = W - L - R;
    // Multiplying before dividing keeps rounding from adding up across levels: with 50 levels,
    // level 50 starts at 60 + 49 * 920 / 50 = 961. lastLevel must be at least 1.
    auto xOf = [&](int level) { return L + (level - 1) * plotW / lastLevel; };
    const int barW = std::max(3, plotW / lastLevel - 4);
    // Pixel y grows downwards, so the height is subtracted from the base: 40 s gives 330 - 75 =
    // 255. Times above 160 s are cut off at the top.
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
    std::map<int, Level> levels;
    for (const auto& run : runs)
        for (const BattleRecord& r : run) {
            Level& lv = levels[r.level];
            if (!r.won) {
                ++lv.losses;
                continue;
            }
            lv.seconds.push_back(r.gameSeconds);
            // A zero means no boss time and would pull the median down.
            if (r.bossSeconds > 0) lv.bossSeconds.push_back(r.bossSeconds);
            lv.gems.push_back(r.gems);
        }
    for (const auto& [level, lv] : levels) {
        const int x = xOf(level) + 2;
        double top = 0;
        if (!lv.seconds.empty()) {
            const double t = median(lv.seconds);
            c.fill(x, y1(t), x + barW - 1, y1(0), 0x2E8B57);
            // The boss phase ends the battle, so its share hangs from the top of the bar.
            if (!lv.bossSeconds.empty())
                c.fill(x, y1(t), x + barW - 1, y1(t - median(lv.bossSeconds)), 0x7B3FB5);
            c.fill(x, y2(median(lv.gems)), x + barW - 1, y2(0), 0xE0A020);
            const auto [lo, hi] = std::minmax_element(lv.seconds.begin(), lv.seconds.end());
            if (*hi > *lo) c.line(x + barW / 2, y1(*lo), x + barW / 2, y1(*hi), 0x1B4D33);
            // Dots start above the slowest win, clear of the spread line; a level never won stacks
            // them from the base.
            top = *hi;
        }
        for (int i = 0; i < lv.losses; ++i) c.dot(x + barW / 2, y1(top) - 8 - 10 * i, 4, 0xD62828);
    }
    c.line(L, top1, L, top1 + h1, 0x000000);
    c.line(L, top1 + h1, W - R, top1 + h1, 0x000000);
    c.line(L, top2, L, top2 + h2, 0x000000);
    c.line(L, top2 + h2, W - R, top2 + h2, 0x000000);
    for (int lv = 1; lv <= lastLevel; ++lv)
        if (lv == 1 || lv % 5 == 0)
            c.text(xOf(lv) + 1, top2 + h2 + 6, std::to_string(lv), 13, 0x222222);
    const std::string over = runs.size() > 1 ? "median of " + std::to_string(runs.size()) +
                                                   " seeds, line: fastest to slowest, "
                                             : "";
    c.text(L + 10, 6,
           "Game seconds to win each level (" + over + "purple: the boss, red dot: a lost try)", 15,
           0x222222);
    c.text(
        L + 10, top2 - 24,
        std::string("Gems picked up in the winning battle") + (runs.size() > 1 ? " (median)" : ""),
        15, 0x222222);
    c.text(12, top2 + h2 + 6, "level", 13, 0x222222);
    std::string err;
    if (!c.savePng(path, err)) std::fprintf(stderr, "campaign_sim: %s\n", err.c_str());
}

}  // namespace campaign
