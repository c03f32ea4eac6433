#include "game/enemies/Boss_Challenge_Battle.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"
#include "game/core/PlayerData.h"
#include "game/menus/LevelController.h"
#include "game/monetization/AdsController.h"

namespace game {

namespace {}

void Boss_Challenge_Battle::Awake() {
    const int stored = engine().prefs().getInt(keys::BossLevel, 1);
    slot_ = std::clamp(stored, 1, kBosses);
    if (slot_ != stored)
        engine::Log::warning("boss challenge " + std::to_string(stored) + " is not one of 1 to " +
                             std::to_string(kBosses) + "; fighting boss " + std::to_string(slot_));
    // The battle reads the chosen level; the campaign's choice comes back when this scene goes.
    campaignChoice_ = LevelController::this_Level;
    LevelController::this_Level = bossLevel();
}

void Boss_Challenge_Battle::OnDestroy() {
    LevelController::this_Level = campaignChoice_;
}

int Boss_Challenge_Battle::Won() {
    const BossChallengeTable::Boss* boss = table.slot(slot_);
    const int prize = boss ? boss->prize : 0;
    if (PlayerData* data = PlayerData::Instance.get()) data->AddGem(prize);
    engine().prefs().setInt(keys::BossLevel, slot_ + 1);
    return prize;
}

void Boss_Challenge_Battle::OpenChallengeScreen() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
    engine().loadScene(engine::SceneName(challengeScene));
}

}  // namespace game
