#include "game/enemies/BossChallengeEntry.h"

#include "engine/Engine.h"
#include "game/core/PlayerData.h"

namespace game {

void BossChallengeEntry::Start() {
    PlayerData* data = PlayerData::Instance.get();
    gameObject().setActive(data && data->GetMaxCampaignLevel() > firstBossLevel);
}

void BossChallengeEntry::OpenBossChallenge() {
    engine::PrefStore& prefs = engine().prefs();
    if (prefs.getInt("BOSS_LV", 0) < 1) prefs.setInt("BOSS_LV", 1);
    engine().loadScene(challengeScene);
}

}  // namespace game
