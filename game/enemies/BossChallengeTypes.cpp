/*
 * Registers the boss challenge's four component types under the text names that content uses for
 * them, with their fields and the methods callable by name. The four share one stored value,
 * keys::BossLevel, and each declares it with keeps. The two types that hold a configurable
 * challengeScene also get a check that the scene exists.
 */
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "game/core/ContentNames.h"
#include "game/enemies/BossChallengeBoard.h"
#include "game/enemies/BossChallengeEntry.h"
#include "game/enemies/BossChallengeTableCodec.h"
#include "game/enemies/Boss_Challenge_Battle.h"
#include "game/enemies/Boss_Chanller_Controller.h"
#include "game/enemies/EnemyTypes.h"

namespace game {

namespace {
// A template because BossChallengeEntry and Boss_Challenge_Battle each declare their own
// challengeScene, with no common base that holds it. The error's place is the component's own
// place plus "/challengeScene", so it points at the field to correct.
template <class T>
void checkScene(T& c, engine::LoadContext& ctx, const std::string& where) {
    if (!ctx.content().scene(c.challengeScene))
        ctx.error(where + "/challengeScene", "no scene named \"" + c.challengeScene + "\"");
}
}  // namespace

void registerBossChallengeTypes(engine::Registry& r) {
    // The quoted names are matched as text: renaming a C++ member leaves content working as long
    // as the string stays the same, while changing the string breaks content that uses it.
    r.add<Boss_Chanller_Controller>("Boss_Chanller_Controller")
        .loads({scenes::PlayBoss})
        .keeps({keys::BossLevel})
        .field("play_Boss_Object", &Boss_Chanller_Controller::play_Boss_Object)
        .field("play_Boss_Arrow", &Boss_Chanller_Controller::play_Boss_Arrow)
        .field("play_Boss_Button", &Boss_Chanller_Controller::play_Boss_Button)
        .op("Add_Begin_Chose_Boss", &Boss_Chanller_Controller::Add_Begin_Chose_Boss)
        .op("Play_Boss", &Boss_Chanller_Controller::Play_Boss);
    // There is no op here, as the board does its work in Start and offers nothing to call.
    r.add<BossChallengeBoard>("BossChallengeBoard")
        .keeps({keys::BossLevel})
        .field("table", &BossChallengeBoard::table)
        .field("listNames", &BossChallengeBoard::listNames)
        .field("beatenMarks", &BossChallengeBoard::beatenMarks)
        .field("txtNext", &BossChallengeBoard::txtNext)
        .field("txtPrize", &BossChallengeBoard::txtPrize)
        .field("prizeRow", &BossChallengeBoard::prizeRow);
    // firstBossLevel and challengeScene keep the defaults from the class, 5 and "BossChallenge",
    // when content does not set them.
    r.add<BossChallengeEntry>("BossChallengeEntry")
        .keeps({keys::BossLevel})
        .field("firstBossLevel", &BossChallengeEntry::firstBossLevel)
        .field("challengeScene", &BossChallengeEntry::challengeScene)
        .validate(&checkScene<BossChallengeEntry>)
        .op("OpenBossChallenge", &BossChallengeEntry::OpenBossChallenge);
    // Wakes before the battle controller starts, so the battle reads the boss's level.
    r.add<Boss_Challenge_Battle>("Boss_Challenge_Battle")
        .keeps({keys::BossLevel})
        .executionOrder(-60)
        .field("table", &Boss_Challenge_Battle::table)
        .field("challengeScene", &Boss_Challenge_Battle::challengeScene)
        .validate(&checkScene<Boss_Challenge_Battle>)
        .op("OpenChallengeScreen", &Boss_Challenge_Battle::OpenChallengeScreen);
}

}  // namespace game
