// Spends and earns gems in the real game (headless) until it is killed, for the kill tests:
//   value_kill_game_main <content-dir> <data-dir> <action> <stop>
// action: stat (buys base-stat levels on the upgrade panel), skill (skill levels on the skill
// panel), rate (the win panel's rating reward), boss (boss-challenge prizes, one boss after the
// other), mix (the rating reward, then stat and skill levels in turn with a boss prize now and
// then). stop: between (stop dead right after the first write of the first action: a kill lands
// between its writes) or none (print "ready", act until nothing is left to buy, print "done").
// A stop prints "stopped" and waits to be killed.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Click.h"
#include "game/battle/UIPlayController.h"
#include "game/enemies/Boss_Challenge_Battle.h"
#include "game/menus/LevelController.h"
#include "tests/support/HelperGame.h"

namespace {

bool gArmed = false;

[[noreturn]] void stopHere() {
    std::printf("stopped\n");
    std::fflush(stdout);
    for (;;) pause();
}

/// The real store, stopping right after the first write once armed.
class StoppingStore final : public testsupport::ForwardingPrefStore {
public:
    using ForwardingPrefStore::ForwardingPrefStore;
    void setInt(engine::PrefKey k, int32_t v) override {
        ForwardingPrefStore::setInt(k, v);
        if (gArmed) stopHere();
    }
};

class Player {
public:
    explicit Player(engine::Engine& eng) : eng_(eng) {}

    /// Stop dead right after the first write that the next action makes.
    bool stopAtFirstWrite = false;

    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) eng_.step(1.f / 60.f);
    }
    bool click(const std::string& path) { return engine::click(eng_, path); }
    template <class C>
    C* component(const std::string& path) {
        engine::GameObject* obj = eng_.find(path);
        return obj ? obj->getComponent<C>() : nullptr;
    }

    /// The next base-stat level the upgrade panel sells (round the four rows); false when none.
    bool buyStat() {
        if (!component<engine::Button>("Canvas/UpgradePanel/Frame/Damage/Buy") ||
            !eng_.find("Canvas/UpgradePanel")->activeSelf()) {
            closePanels();
            if (!click("Canvas/OpenUpgrade")) return false;
            eng_.step(1.f / 60.f);
        }
        static const char* rows[] = {"Damage", "Def", "Health", "Crit"};
        for (int tries = 0; tries < 4; ++tries) {
            const std::string row = rows[stat_++ % 4];
            gArmed = stopAtFirstWrite;
            if (click("Canvas/UpgradePanel/Frame/" + row + "/Buy")) return true;
        }
        return false;
    }
    bool buySkill() {
        if (!eng_.find("Canvas/SkillPanel")->activeSelf()) {
            closePanels();
            if (!click("Canvas/OpenSkill")) return false;
            eng_.step(1.f / 60.f);
        }
        for (int tries = 0; tries < 5; ++tries) {
            const std::string row = "Skill" + std::to_string(1 + skill_++ % 5);
            gArmed = stopAtFirstWrite;
            if (click("Canvas/SkillPanel/Frame/" + row + "/Buy")) return true;
        }
        return false;
    }
    /// A won battle's panel and its rate button.
    bool rate() {
        game::LevelController::this_Level = 1;
        eng_.loadScene(engine::SceneName("Play"));
        eng_.step(1.f / 60.f);
        auto* ui = component<game::UIPlayController>("Canvas");
        if (!ui) return false;
        ui->ShowWinUI();
        gArmed = stopAtFirstWrite;
        const bool pressed = click("Canvas/WinPanel/Frame/Rate");
        home();
        return pressed;
    }
    /// The boss challenge's battle won: its prize and the next boss.
    bool bossPrize() {
        if (eng_.prefs().getInt(engine::PrefKey("BOSS_LV"), 1) > 10) return false;
        eng_.loadScene(engine::SceneName("Play_Boss"));
        eng_.step(1.f / 60.f);
        auto* challenge = component<game::Boss_Challenge_Battle>("BossChallenge");
        if (!challenge) return false;
        gArmed = stopAtFirstWrite;
        challenge->Won();
        home();
        return true;
    }

private:
    void home() {
        eng_.loadScene(engine::SceneName("Home"));
        eng_.step(1.f / 60.f);
    }
    void closePanels() {
        for (const char* panel : {"Canvas/UpgradePanel", "Canvas/SkillPanel"})
            if (engine::GameObject* p = eng_.find(panel)) p->setActive(false);
    }

    engine::Engine& eng_;
    unsigned stat_ = 0;
    unsigned skill_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <content-dir> <data-dir> stat|skill|rate|boss|mix between|none\n",
                     argv[0]);
        return 2;
    }
    const std::string action = argv[3];
    const bool between = std::string(argv[4]) == "between";
    auto eng = testsupport::startHelperGame<StoppingStore>(argv[1], argv[2]);
    if (!eng) return 1;
    Player player(*eng);
    player.seconds(2.1f);  // boot to the hub

    auto act = [&](int turn) {
        if (action == "stat") return player.buyStat();
        if (action == "skill") return player.buySkill();
        if (action == "rate") return turn == 0 && player.rate();
        if (action == "boss") return player.bossPrize();
        // mix
        if (turn == 0) return player.rate();
        if (turn % 25 == 0 && player.bossPrize()) return true;
        return (turn % 2 ? player.buyStat() : player.buySkill()) || player.buyStat() ||
               player.buySkill();
    };
    if (between) {
        player.stopAtFirstWrite = true;
        act(0);
        std::fprintf(stderr, "the action wrote nothing\n");
        return 3;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (int turn = 0; act(turn); ++turn) {
    }
    std::printf("done\n");
    std::fflush(stdout);
    for (;;) pause();
}
