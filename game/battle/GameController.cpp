/*
 * Carries a battle from the chosen level to its result panel. Start looks up the level's row,
 * hands it to the spawner and works out how many deaths win the battle. From then on the fighter
 * and the enemies report through the Arena calls, which become deaths, gems, HUD values and the
 * weight and look of blows. During play the state moves through `apply`, and the methods that open
 * a panel or start the victory go on only when it returns true.
 */
#include "game/battle/GameController.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "engine/services/Platform.h"
#include "engine/time/Scheduler.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/BlowWeight.h"
#include "game/battle/EnemySpawnController.h"
#include "game/battle/UICharacter.h"
#include "game/battle/UIPlayController.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveNotice.h"
#include "game/core/SoundManager.h"
#include "game/enemies/Boss_Challenge_Battle.h"
#include "game/menus/LevelController.h"

namespace game {

engine::Ref<GameController> GameController::instance;

void GameController::Awake() {
    instance = engine::Ref<GameController>(this);
    // Runs before the fighter wakes (execution order), so the fighter finds the controller.
    if (engine::Camera* cam = engine::Camera::main(engine())) cam->aspect = 1.6666666f;
    sortingLayerEnemy = 1;
    numberEnemyDeath = 0;
    enter(BattleState::Intro);  // the fight waits for the stage intro; time runs
    isGemDoubled = false;
}

// InitLevel needs `EnemySpawnController::instance`, which the spawner sets in its own Awake. Run
// from Awake here, it could come too early and configure no spawner, or the one of an earlier
// battle.
void GameController::Start() {
    InitLevel();
}

void GameController::InitLevel() {
    currentLevel = LevelController::this_Level;
    const int tableLevels = static_cast<int>(levelConfigs.size()) * 10;
    if (currentLevel < 1 || currentLevel > tableLevels) {
        engine::Log::warning("level " + std::to_string(currentLevel) +
                             " is not in the level table (levels 1 to " +
                             std::to_string(tableLevels) + "); playing level 1");
        currentLevel = 1;
        // The spawner and a replay read the chosen slot too: keep them on the same level.
        LevelController::this_Level = 1;
    }

    LevelElement L;
    // Levels count from 1 and the table from 0, ten rows to an entry: level 23 gives entry 22 / 10
    // = 2 and row 22 % 10 = 2. If the table has no such row, `L` keeps its default values.
    const size_t entry = static_cast<size_t>((currentLevel - 1) / 10);
    const size_t row = static_cast<size_t>((currentLevel - 1) % 10);
    if (entry < levelConfigs.size() && row < levelConfigs[entry].levels.size())
        L = levelConfigs[entry].levels[row];
    Boss_Challenge_Battle* challenge = bossChallenge.get();
    if (challenge) {
        // The boss alone: no regular enemies, so the spawner brings the boss at once.
        L.totalMeleeEnemy = 0;
        L.totalGunEnemy = 0;
    }

    EnemySpawnController* spawner = EnemySpawnController::instance.get();
    if (spawner) {
        // Counts left over from an earlier battle would eat into this one's caps.
        spawner->Reset();
        if (MainCharacterObj)
            spawner->playerTrans = engine::Ref<engine::Transform>(&MainCharacterObj->transform());
        spawner->level = L;
        spawner->isAction = true;
    }

    totalCompleteEnemy = L.totalMeleeEnemy + L.totalGunEnemy;
    // The boss counts as one more death: 12 melee and 6 gun enemies on level 10 make a quota of
    // 19. In a boss challenge on such a level the quota is 1.
    if (currentLevel >= 1 && currentLevel % 5 == 0) totalCompleteEnemy += 1;
    enemyDamage = L.enemyDamage;

    if (auto* ui = UIPlayController.get())
        ui->SetTitleLevel(challenge ? "Boss " + std::to_string(challenge->slot())
                                    : "Level " + std::to_string(currentLevel));

    if (spawner && !challenge) {
        // The opening group goes past the timers but counts towards totals and caps. Four melee
        // enemies fill the cap that holds while gun enemies are still to come. This has to follow
        // the setup above, since Reset would wipe these counts and the spawns read `level` and
        // `playerTrans`.
        for (int i = 0; i < 4; ++i) spawner->SpawnEnemyMelee();
        spawner->SpawnEnemyGun();
    }
}

void GameController::EnemyDead() {
    if (PlayerData* data = PlayerData::Instance.get()) data->AddEnemyKilled();
    numberEnemyDeath += 1;
    if (numberEnemyDeath >= totalCompleteEnemy) {
        // The count starts over before the state moves, so `deathCount()` reads 0 once the quota
        // is met; displays have to look at the battle's flags as well.
        numberEnemyDeath = 0;
        // `apply` is true only when the state really changes, so a quota reached when the victory
        // cannot be entered starts no second victory sequence.
        if (apply(BattleEvent::QuotaReached)) Win();
    }
}

// The event goes out at once and stops the spawner, while the sound follows after one second and
// the panel after two.
void GameController::Win() {
    EventManager::TriggerEvent(EventName::GameWin);
    engine().scheduler().start(*this,
                               engine::Sequence()
                                   .wait(1.f)
                                   .then([] {
                                       if (SoundManager* s = SoundManager::instance.get())
                                           s->PlaySoundWin();
                                   })
                                   .wait(1.f)
                                   .then([this] {
                                       // Asked again because the battle may have moved on during
                                       // the two seconds. If the move is refused there is no
                                       // panel, no prize and no campaign progress.
                                       if (!apply(BattleEvent::WinPanelShown)) return;
                                       auto* ui = UIPlayController.get();
                                       if (ui) ui->ShowWinUI();
                                       if (Boss_Challenge_Battle* challenge = bossChallenge.get())
                                           currentGem += challenge->Won();
                                       else if (PlayerData* data = PlayerData::Instance.get())
                                           data->UpCampaignLevel(currentLevel);
                                       // Comes after the prize has been added to `currentGem`, so
                                       // the panel can show the full sum.
                                       if (ui) ui->ShowMoneyEarnWin();
                                   }));
}

void GameController::SpawnGem(engine::Vec3 pos) {
    // The draw gives 0 to 3 and only 0 drops nothing. It is made before the prefab check, so the
    // random sequence advances the same with or without a prefab.
    if (engine().random().range(0, 4) == 0) return;
    if (!gemPrefab) return;
    engine().pools().spawn(pools::Gem, gemPrefab.name, pos);
}

void GameController::AddGem(engine::Transform& gem) {
    AddGem(gem.gameObject());
}

void GameController::AddGem(engine::GameObject& gem) {
    // Counted once kept, so the result panels never show a gem the save does not hold.
    PlayerData* data = PlayerData::Instance.get();
    // With no PlayerData there is no balance to fail, and the gem still counts for the battle. If
    // Keep refuses, the count stays, but the sound plays and the gem leaves the lane all the same.
    if (!data || data->Keep([&] {
            data->AddGem(1);
            return true;
        }))
        currentGem += 1;
    if (SoundManager* s = SoundManager::instance.get()) s->PlaySoundAddGem();
    engine().pools().despawn(pools::Gem, gem);
}

void GameController::DoubleGem() {
    if (isGemDoubled) return;
    PlayerData* data = PlayerData::Instance.get();
    if (data && !data->Keep([&] {
            // AddGem already credited each gem as it was picked up, so only the second half is
            // added here: 7 gems picked up put 7 more in the balance, and the battle's count
            // becomes 14.
            data->AddGem(currentGem);
            return true;
        })) {
        // Not kept, so not shown: the panels keep the battle's own count.
        SaveNotice::RewardRefused(engine());
        return;
    }
    // Set only after the gems are kept, so a refused doubling can be tried again.
    isGemDoubled = true;
    currentGem = 2 * currentGem;
    // Both panels are refreshed, so the method need not know whether the battle was won or lost.
    if (auto* ui = UIPlayController.get()) {
        ui->ShowMoneyEarnWin();
        ui->ShowMoneyEarnLost();
    }
}

void GameController::PauseGame() {
    // Refused while the fight is not running (intro, boss beaten, victory, fighter fallen).
    if (!apply(BattleEvent::PausePressed)) return;
    if (auto* ui = UIPlayController.get()) ui->ShowPauseUI();
}

void GameController::ResumeGame() {
    if (!apply(BattleEvent::ResumePressed)) return;
    if (auto* ui = UIPlayController.get()) ui->ClosePauseUI();
}

void GameController::CheckLost() {
    // A repeated call that moves no state ends here and does not open the panel again.
    if (!apply(BattleEvent::LostPanelShown)) return;
    if (auto* ui = UIPlayController.get()) {
        ui->ShowLostUI();
        ui->ShowMoneyEarnLost();
    }
}

// Touches only the death count and the state; `currentGem` and the doubled flag stay as they were.
void GameController::Reset() {
    numberEnemyDeath = 0;
    apply(BattleEvent::Left);
}

bool GameController::apply(BattleEvent e) {
    const std::optional<BattleState> next = nextState(state_, e);
    if (!next) {
        if (engine().platform().isDevelopmentBuild())
            engine::Log::error(std::string("battle: \"") + nameOf(e) + "\" cannot happen while " +
                               nameOf(state_));
        return false;
    }
    // A permitted event that leads back to the same state also returns false, but without a log
    // entry. Callers rely on this: true means a real change, so what follows runs once for each
    // move.
    if (*next == state_) return false;
    enter(*next);
    return true;
}

// The state and the time scale are set together here so that they cannot drift apart. `isWin` and
// `isWaitToWin` read `state_` directly and need no update.
void GameController::enter(BattleState s) {
    state_ = s;
    engine().time().timeScale = flagsOf(s).clockStopped ? 0.f : 1.f;
}

// Null when no controller is alive, so callers have to check before use.
Arena* Arena::current() {
    return GameController::instance.get();
}

void GameController::showHealth(int current, int max) {
    // The type needs its `game::` prefix because the member `UICharacter` hides the class name
    // inside this class.
    if (game::UICharacter* hud = UICharacter.get()) hud->SetHealth(current, max);
}

void GameController::showExp(int current, int max) {
    if (game::UICharacter* hud = UICharacter.get()) hud->SetExp(current, max);
}

void GameController::showLevel(int level) {
    if (game::UICharacter* hud = UICharacter.get()) hud->SetExpLevel(level);
}

void GameController::showCooldown(int skill, float elapsed) {
    game::UICharacter* hud = UICharacter.get();
    if (!hud) return;
    // Only skills 2 to 5 have a fill on the HUD; any other number is ignored.
    switch (skill) {
        case 2:
            hud->SetFillSkill2(elapsed);
            break;
        case 3:
            hud->SetFillSkill3(elapsed);
            break;
        case 4:
            hud->SetFillSkill4(elapsed);
            break;
        case 5:
            hud->SetFillSkill5(elapsed);
            break;
        default:
            break;
    }
}

// Returns the body to its pool and, for a regular enemy, frees its place under the cap. It does
// not count towards the quota; that is `enemyDied`.
void GameController::enemyLeft(EnemyKind kind, engine::Transform& body) {
    EnemySpawnController* spawner = EnemySpawnController::instance.get();
    if (!spawner) return;
    switch (kind) {
        case EnemyKind::Melee:
            spawner->DeSpawnMeleeEnemy(body);
            break;
        case EnemyKind::Gun:
            spawner->DeSpawnGunEnemy(body);
            break;
        case EnemyKind::Boss:
            spawner->DeSpawnBoss(body);
            break;
    }
}

void GameController::enemyStruck(const engine::Collider2D& hurtbox, const std::string& tag,
                                 int damage, bool critical, bool boss) {
    // The weight comes first because it decides the length of the hit-stop, which the feedback
    // takes as input; a light blow passes 0.
    const float hold = BlowWeight::Landed(hurtbox, tag);
    BattleFeedback::EnemyHit(hurtbox, tag, damage, critical, boss, hold);
}

void GameController::fighterStruck(const engine::Collider2D& hurtbox,
                                   const engine::Collider2D& attacker, const std::string& tag,
                                   int lost) {
    // Same order as in `enemyStruck`, but the hold depends on the attacker's collider, since only
    // a boss's own blow stops both bodies.
    const float hold = BlowWeight::Taken(attacker, tag);
    BattleFeedback::FighterHit(hurtbox, attacker, tag, lost, hold);
}

void GameController::bossFell() {
    apply(BattleEvent::BossFell);
    // Plays whatever `apply` answered, but after it, so the feedback already finds the new state.
    BattleFeedback::BossFell();
}

void GameController::skillLanded() {
    BattleFeedback::SkillImpact();
}

void GameController::fighterLevelledUp(const engine::Component& fighter, int level) {
    BattleFeedback::LevelUp(fighter, level);
}

}  // namespace game
