/*
 * Shows or hides the home hub's challenge entry and opens the challenge screen.
 */
#include "game/enemies/BossChallengeEntry.h"

#include "engine/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"
#include "game/core/PlayerData.h"

namespace game {

void BossChallengeEntry::Start() {
    PlayerData* data = PlayerData::Instance.get();
    // With firstBossLevel 5, a highest level of 5 still hides the entry and 6 shows it; without
    // player data it hides.
    gameObject().setActive(data && data->GetMaxCampaignLevel() > firstBossLevel);
}

void BossChallengeEntry::OpenBossChallenge() {
    engine::PrefStore& prefs = engine().prefs();
    // Stored before the scene loads, because the board reads this key in its Start; progress of 1
    // or more is kept.
    if (prefs.getInt(keys::BossLevel, 0) < 1) prefs.setInt(keys::BossLevel, 1);
    engine().loadScene(engine::SceneName(challengeScene));
}

}  // namespace game
