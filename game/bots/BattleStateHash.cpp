/*
 * Walks the active objects depth first from each root and feeds their names, positions and health
 * into one running hash, then adds the two gem counts when their owners exist. The hash depends on
 * the order it is fed in, so the order of roots, children and fields is part of the value: moving
 * a line here changes the fingerprints.
 */
#include "game/bots/BattleStateHash.h"

#include <cstring>

#include "engine/Engine.h"
#include "engine/core/Fnv1a.h"
#include "game/battle/GameController.h"
#include "game/core/PlayerData.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/LaneEnemy.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

class Hasher {
public:
    void bytes(const void* data, size_t n) { h_.add(data, n); }
    void number(int v) { bytes(&v, sizeof v); }
    void number(float v) {
        if (v == 0) v = 0;  // -0 and +0 are the same place
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    [[nodiscard]] uint64_t value() const { return h_.value(); }

private:
    engine::Fnv1a h_;
};

void hashTree(const engine::GameObject& o, Hasher& h) {
    // Returns before the children are visited, so a whole subtree drops out under an inactive
    // parent, even children whose own flag is set.
    if (!o.activeSelf()) return;
    h.bytes(o.name().data(), o.name().size());
    const engine::Vec3 p = o.transform().position();
    h.number(p.x);
    h.number(p.y);
    if (auto* fighter = o.getComponent<PlayerController>()) h.number(fighter->currentHealth);
    if (auto* enemy = o.getComponent<LaneEnemy>()) h.number(enemy->currentHealth);
    if (auto* boss = o.getComponent<Boss_Controller>()) h.number(boss->currentHealth);
    for (auto& child : o.children()) hashTree(*child, h);
}

}  // namespace

uint64_t battleStateHash(const engine::Engine& engine) {
    Hasher h;
    engine.forEachRoot([&](engine::GameObject& root) { hashTree(root, h); });
    if (const GameController* gc = GameController::instance.get()) h.number(gc->currentGem);
    if (const PlayerData* data = PlayerData::Instance.get()) h.number(data->GetTotalGem());
    return h.value();
}

}  // namespace game
