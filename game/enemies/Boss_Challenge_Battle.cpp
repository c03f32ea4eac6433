#include "game/enemies/Boss_Challenge_Battle.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveNotice.h"
#include "game/menus/LevelController.h"
#include "game/monetization/AdsController.h"

namespace game {

void Boss_Challenge_Battle::Awake() {
    const int stored = engine().prefs().getInt(keys::BossLevel, 1);
    // After the tenth win 11 is stored, so entering the battle then fights boss 10 again.
    slot_ = std::clamp(stored, 1, kBosses);
    if (slot_ != stored)
        engine::Log::warning("boss challenge " + std::to_string(stored) + " is not one of 1 to " +
                             std::to_string(kBosses) + "; fighting boss " + std::to_string(slot_));
    // The battle reads the chosen level; the campaign's choice comes back when this scene goes.
    campaignChoice_ = LevelController::this_Level;
    // Slot 3 gives level 15. The campaign's value must be saved before this line overwrites it.
    LevelController::this_Level = bossLevel();
}

void Boss_Challenge_Battle::OnDestroy() {
    LevelController::this_Level = campaignChoice_;
}

int Boss_Challenge_Battle::Won() {
    const BossChallengeTable::Boss* boss = table.slot(slot_);
    const int prize = boss ? boss->prize : 0;
    // The prize and the next challenge in one transaction: a kill between them can neither pay
    // this boss's prize twice nor lose it.
    PlayerData* data = PlayerData::Instance.get();
    const bool kept = engine().prefs().transaction([&] {
        if (data) data->AddGem(prize);
        engine().prefs().setInt(keys::BossLevel, slot_ + 1);
        return true;
    });
    if (kept) return prize;
    SaveNotice::RewardRefused(engine());
    return 0;
}

void Boss_Challenge_Battle::OpenChallengeScreen() {
    if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
    engine().loadScene(engine::SceneName(challengeScene));
}

}  // namespace game
