#pragma once

#include <vector>

#include "engine/content/Assets.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/battle/LevelElement.h"

namespace game {

/// Puts the level's enemies on the field in a capped trickle (melee every 1.5 s, gun every
/// 2 s at most) and, on every fifth level, the boss once the last regular enemy is placed.
/// Enemies come from the pools "EnemiesMelees", "EnemiesGuns" and "Boss" and go back through
/// the DeSpawn operations.
class EnemySpawnController final : public engine::Component {
public:
    static engine::Ref<EnemySpawnController> instance;

    static constexpr float kMeleeInterval = 1.5f;
    static constexpr float kGunInterval = 2.0f;

    engine::Ref<engine::Transform> playerTrans;
    std::vector<engine::TemplateRef> enemyMeleePrefabs;
    std::vector<engine::TemplateRef> enemyGunPrefabs;
    std::vector<engine::TemplateRef> bossPrefabs;

private:
    float timeSpawnMeleeEnemy = 0;

public:
    int totalMeleeEnemy = 0;
    int currentMeleeEnemy = 0;

private:
    float timeSpawnGunEnemy = 0;

public:
    int totalGunEnemy = 0;
    int currentGunEnemy = 0;
    bool isAction = false;
    LevelElement level;

    void Awake() override;
    void Update() override;

    void SpawnEnemyMelee();
    void SpawnEnemyGun();
    void SpawnBoss();
    [[nodiscard]] int GetMaxMelee() const;
    [[nodiscard]] int GetMaxGun() const;
    void DeSpawnMeleeEnemy(engine::Transform& t);
    void DeSpawnGunEnemy(engine::Transform& t);
    void DeSpawnBoss(engine::Transform& t);
    /// Stops spawning and clears every count ("GameLost", "GameWin").
    void Reset();

    [[nodiscard]] float meleeTimer() const { return timeSpawnMeleeEnemy; }
    [[nodiscard]] float gunTimer() const { return timeSpawnGunEnemy; }
};

}  // namespace game
