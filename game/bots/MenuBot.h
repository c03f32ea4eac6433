#pragma once

#include <string>
#include <vector>

#include "engine/core/Names.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class Button;
}  // namespace engine

namespace game {

/// Walks the menus for --autoplay the way a player does, by pressing their buttons: on the hub
/// it spends the gems on the upgrade and skill panels (the cheapest level in reach first, while
/// any is in reach) and opens the world map; on the world map it picks the highest unlocked
/// level, paging to its world when needed; on the Map screen it goes on to the world map.
/// Coming back from a battle it visits the hub to spend what the battle paid before it picks
/// the next level. Battles themselves are the AutoplayBot's. Call afterFrame() after every step.
class MenuBot {
public:
    struct Options {
        /// Frames between two presses, so that a watched run can be followed.
        int pauseFrames = 20;
        bool spendGems = true;
    };

    explicit MenuBot(engine::Engine& engine) : MenuBot(engine, Options{}) {}
    MenuBot(engine::Engine& engine, Options options) : engine_(engine), options_(options) {}

    void afterFrame();

    /// Buttons pressed so far, and the levels bought among them.
    [[nodiscard]] int presses() const { return presses_; }
    [[nodiscard]] int purchases() const { return purchases_; }

private:
    struct Offer {
        engine::Ref<engine::Button> buy;
        int price = 0;
        bool onSkillPanel = false;
    };

    void onHub();
    void onWorldMap();
    void onJourney();
    [[nodiscard]] engine::Button* boundTo(const char* op) const;
    [[nodiscard]] engine::Button* linkTo(engine::SceneName scene) const;
    [[nodiscard]] std::vector<Offer> offers() const;
    bool tap(engine::Button* b);

    engine::Engine& engine_;
    Options options_;
    std::string scene_;
    int wait_ = 0;
    int presses_ = 0;
    int purchases_ = 0;
    // What this visit of the hub has done so far.
    bool seenUpgrades_ = false;
    bool seenSkills_ = false;
    int buysThisVisit_ = 0;
    int spentThisVisit_ = 0;
    // Set when the hub has been left for the world map; cleared by the next battle.
    bool shopped_ = false;
    bool levelChosen_ = false;
};

}  // namespace game
