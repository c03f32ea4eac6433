/*
 * Picks one picture from the list on waking and puts it on the sprite renderer; an empty list
 * leaves the renderer unchanged.
 */
#include "game/battle/RandomBG.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void RandomBG::Awake() {
    if (spriteBGs.empty()) return;
    const int i = engine().random().range(0, static_cast<int>(spriteBGs.size()));
    if (auto* r = getComponent<engine::SpriteRenderer>())
        r->sprite = spriteBGs[static_cast<size_t>(i)];
}

// Reports every set picture, not just the chosen one.
void RandomBG::spritesItMayShow(std::vector<const engine::SpriteAsset*>& out) const {
    for (const auto& s : spriteBGs)
        if (s) out.push_back(s.asset);
}

}  // namespace game
