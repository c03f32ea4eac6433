#pragma once

#include <string>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/battle/BattleFlow.h"
#include "game/battle/LevelConfig.h"
#include "game/core/Arena.h"

namespace game {

class Boss_Challenge_Battle;
class UICharacter;
class UIPlayController;

/// Runs one battle: reads the chosen level from the table, configures the spawner, counts
/// deaths to the quota, drops and credits gems, owns the battle's state (and with it the two
/// flags that freeze the fight and the time scale), and ends with the timed victory or the lost
/// panel. The fighter and the enemies see it as the Arena.
class GameController final : public engine::Component, public Arena {
public:
    static engine::Ref<GameController> instance;

    engine::Ref<game::UICharacter> UICharacter;
    engine::Ref<game::UIPlayController> UIPlayController;
    engine::Ref<engine::GameObject> MainCharacterObj;
    std::vector<LevelConfig> levelConfigs;
    /// The levels of the level table: ten to a world.
    [[nodiscard]] int levelCount() const { return static_cast<int>(levelConfigs.size()) * 10; }
    int currentGem = 0;
    int totalCompleteEnemy = 0;
    int sortingLayerEnemy = 1;

private:
    int numberEnemyDeath = 0;

public:
    int enemyDamage = 0;
    int bossDamage = 0;
    int bossSkillDamage = 0;
    engine::TemplateRef gemPrefab;
    /// The fight is stopped: intro, fighter fallen, or victory. Read off the battle's state,
    /// which only apply() moves.
    const BattleFlag isWin{state_, &BattleFlags::isWin};
    int currentLevel = 1;
    /// The victory is decided (boss beaten or quota reached); only its presentation remains.
    /// Read off the battle's state, as isWin is.
    const BattleFlag isWaitToWin{state_, &BattleFlags::isWaitToWin};
    /// Set in the boss challenge's battle: its boss alone, and a win pays its prize instead of
    /// advancing the campaign.
    engine::Ref<game::Boss_Challenge_Battle> bossChallenge;

    void Awake() override;
    void Start() override;

    /// A regular enemy or the boss left play after dying.
    void EnemyDead();
    /// Three chances in four to drop a gem at pos.
    void SpawnGem(engine::Vec3 pos);
    /// The fighter touched a gem: one gem for the battle and the balance, back to the pool.
    void AddGem(engine::Transform& gem);
    void AddGem(engine::GameObject& gem);
    void DoubleGem();
    void PauseGame();
    void ResumeGame();
    void CheckLost();
    void Reset();

    /// The one way the battle's state moves (see BattleFlow.h): moves it as the event leads,
    /// and with it `isWin`, `isWaitToWin` and the time scale. Returns whether the state changed;
    /// an event that cannot happen in the current state changes nothing and is an error in the
    /// log of a development run.
    bool apply(BattleEvent e);
    [[nodiscard]] BattleState state() const { return state_; }
    /// Puts the battle straight into s, past the transitions: for tests that stage one moment
    /// of a battle (the game itself moves only through apply).
    void stageForTest(BattleState s) { enter(s); }

    /// The battle's gems were doubled: they are doubled once at most.
    [[nodiscard]] bool gemsDoubled() const { return isGemDoubled; }
    /// Deaths counted so far in this battle (tests).
    [[nodiscard]] int deathCount() const { return numberEnemyDeath; }

    // The Arena: what the fighter, the enemies and the ads see of the battle.
    [[nodiscard]] bool stopped() const override { return isWin; }
    [[nodiscard]] bool victoryDecided() const override { return isWaitToWin; }
    [[nodiscard]] engine::Ref<engine::GameObject> fighter() const override {
        return MainCharacterObj;
    }
    [[nodiscard]] int enemyBlowDamage() const override { return enemyDamage; }
    [[nodiscard]] int bossBlowDamage() const override { return bossDamage; }
    [[nodiscard]] int bossSkillBlowDamage() const override { return bossSkillDamage; }
    void gemTouched(engine::Transform& gem) override { AddGem(gem); }
    void fighterFell() override { apply(BattleEvent::FighterFell); }
    void fighterLost() override { CheckLost(); }
    void showHealth(int current, int max) override;
    void showExp(int current, int max) override;
    void showLevel(int level) override;
    void showCooldown(int skill, float elapsed) override;
    void enemyDied() override { EnemyDead(); }
    void dropGem(engine::Vec3 at) override { SpawnGem(at); }
    void bossFell() override;
    void enemyLeft(EnemyKind kind, engine::Transform& body) override;
    void enemyStruck(const engine::Collider2D& hurtbox, const std::string& tag, int damage,
                     bool critical, bool boss) override;
    void fighterStruck(const engine::Collider2D& hurtbox, const engine::Collider2D& attacker,
                       const std::string& tag, int lost) override;
    void skillLanded() override;
    void fighterLevelledUp(const engine::Component& fighter, int level) override;
    void doubleGems() override { DoubleGem(); }

private:
    BattleState state_ = BattleState::Intro;
    bool isGemDoubled = false;
    void enter(BattleState s);
    void InitLevel();
    void Win();
};

}  // namespace game
