/*
 * Works through the enemy counts in `level`: Update runs one timer for each regular kind, and when
 * a timer is due, the kind is under its cap and its total is not used up, an enemy is spawned from
 * its pool. Spawning raises both the total and the current count, while the DeSpawn methods lower
 * only the current one, so totals track progress through the level and current counts track
 * crowding. When both totals are met, a level divisible by five gets its boss and spawning stops.
 * Fill `level` and `playerTrans` before setting `isAction`, since Update uses them as they stand.
 */
#include "game/battle/EnemySpawnController.h"

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/pool/PoolManager.h"
#include "game/battle/GameController.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/enemies/Boss_Controller.h"
#include "game/enemies/GunEnemyController.h"
#include "game/enemies/LaneCrowd.h"
#include "game/enemies/MeleeEnemyController.h"
#include "game/menus/LevelController.h"

namespace game {

engine::Ref<EnemySpawnController> EnemySpawnController::instance;

namespace {
constexpr float kRegularY = -3.6f;
constexpr float kBossY = -3.4f;
constexpr float kBossOffset = 15.f;
// Both kinds draw from one run of layers, 1 to 28, so enemies 28 spawns apart share a layer.
constexpr int kEnemyLayers = 28;
// How far from the fighter a regular enemy appears at the least.
constexpr float kClearOfFighter = 4.f;

// The pointer leads into the caller's list, so it holds only while that list is unchanged. An
// empty list gives null before any draw, as there would be nothing to index.
const engine::TemplateRef* pick(engine::Engine& e,
                                const std::vector<engine::TemplateRef>& prefabs) {
    if (prefabs.empty()) return nullptr;
    return &prefabs[static_cast<size_t>(e.random().range(0, static_cast<int>(prefabs.size())))];
}
}  // namespace

void EnemySpawnController::Awake() {
    // Each battle brings its own spawner and keeps it past the next load; the newest takes
    // over and ends the one before, so a long run holds exactly one.
    if (EnemySpawnController* earlier = instance.get(); earlier && earlier != this)
        engine().destroy(earlier->gameObject());
    instance = engine::Ref<EnemySpawnController>(this);
    engine().dontDestroyOnLoad(gameObject());
    // A won or lost battle stops the spawner through these events, so no new enemy walks in behind
    // the result.
    EventManager::StartListening(EventName::GameLost,
                                 Listener::of<&EnemySpawnController::Reset>(this));
    EventManager::StartListening(EventName::GameWin,
                                 Listener::of<&EnemySpawnController::Reset>(this));
}

void EnemySpawnController::Update() {
    // The spawner of an earlier battle lasts until the end of the frame that replaced it.
    if (instance.get() != this) return;
    if (!isAction) return;
    const float dt = engine().time().deltaTime;

    // The timer keeps running while the cap is full. If it stands at 4 s when a melee enemy
    // leaves, the replacement comes in the next Update instead of 1.5 s later.
    timeSpawnMeleeEnemy += dt;
    if (timeSpawnMeleeEnemy >= kMeleeInterval && currentMeleeEnemy < GetMaxMelee() &&
        totalMeleeEnemy < level.totalMeleeEnemy)
        SpawnEnemyMelee();

    timeSpawnGunEnemy += dt;
    if (timeSpawnGunEnemy >= kGunInterval && currentGunEnemy < GetMaxGun() &&
        totalGunEnemy < level.totalGunEnemy)
        SpawnEnemyGun();

    // Tested after both spawns, so the boss arrives in the same Update that places the last
    // regular enemy, without waiting for anyone to fall. With both totals 0 this happens in the
    // first Update.
    if (totalMeleeEnemy >= level.totalMeleeEnemy && totalGunEnemy >= level.totalGunEnemy) {
        const int chosen = LevelController::this_Level;
        if (chosen >= 1 && chosen % 5 == 0) SpawnBoss();
        // Cleared whether or not a boss was due, so this block runs once for each time spawning is
        // switched on.
        isAction = false;
    }
}

// While both kinds are still to come, the caps are 4 melee and 2 gun, six in all; when one kind is
// used up the other gets more room.
int EnemySpawnController::GetMaxMelee() const {
    const bool meleeLeft = totalMeleeEnemy < level.totalMeleeEnemy;
    const bool gunLeft = totalGunEnemy < level.totalGunEnemy;
    if (!meleeLeft) return 0;
    return gunLeft ? 4 : 5;
}

int EnemySpawnController::GetMaxGun() const {
    const bool meleeLeft = totalMeleeEnemy < level.totalMeleeEnemy;
    const bool gunLeft = totalGunEnemy < level.totalGunEnemy;
    if (!gunLeft) return 0;
    return meleeLeft ? 2 : 4;
}

namespace {
/// Where a regular enemy would appear: an integer offset in [-20, 20) around the fighter.
engine::Vec3 regularSpot(engine::Engine& e, const engine::Ref<engine::Transform>& player) {
    const float px = player ? player->position().x : 0.f;
    const int d = e.random().range(-20, 20);
    return {px + static_cast<float>(d), kRegularY, 0};
}

/// Spreads a new enemy from the spot drawn for it: never on the fighter (at least
/// kClearOfFighter away, on the side of the draw, or the other side where the lane ends too close
/// behind the fighter), and clear of everyone already on the lane, further out on that side.
void spread(LaneEnemy& enemy, float px) {
    engine::Transform& t = enemy.transform();
    const engine::Vec3 at = t.position();
    float side = at.x >= px ? 1.f : -1.f;
    // `laneEnd` is measured from x = 0 to either side. With laneEnd 10 and the fighter at 8, the
    // right side has 10 - 8 = 2 units left, too few, so the enemy goes left, where there are 18.
    if (enemy.laneEnd > 0 && enemy.laneEnd - side * px < kClearOfFighter + enemy.spacing)
        side = -side;
    float x = at.x;
    // After a switch of side the drawn x lies on the wrong side and the product is negative.
    // Fighter at 8, draw at 9, side now -1: -1 is below 4, so x becomes 4.
    if ((x - px) * side < kClearOfFighter) x = px + side * kClearOfFighter;
    t.setPosition({LaneCrowd::clearSpot(enemy, x, side), at.y, at.z});
}

int takeLayer(GameController* gc) {
    if (!gc) return 1;
    const int m = gc->sortingLayerEnemy;
    gc->sortingLayerEnemy += 1;
    return m;
}

// Runs after takeLayer: the enemy given layer 28 leaves the counter at 29, which goes back to 1
// here before the next spawn reads it.
void wrapLayer(GameController* gc) {
    if (gc && gc->sortingLayerEnemy > kEnemyLayers) gc->sortingLayerEnemy = 1;
}
}  // namespace

// Checks no timer, cap or total itself; Update does that, and the opening group calls it directly.
void EnemySpawnController::SpawnEnemyMelee() {
    const engine::TemplateRef* prefab = pick(engine(), enemyMeleePrefabs);
    const engine::Vec3 spot = regularSpot(engine(), playerTrans);
    GameController* gc = GameController::instance.get();
    if (prefab) {
        if (engine::GameObject* obj =
                engine().pools().spawn(pools::EnemiesMelees, prefab->name, spot)) {
            // `spread` starts from the transform's position, so the drawn spot has to be there
            // first.
            obj->transform().setPosition(spot);
            if (auto* enemy = obj->getComponent<MeleeEnemyController>()) {
                spread(*enemy, playerTrans ? playerTrans->position().x : 0.f);
                enemy->Add_Begin_Enemy();
                enemy->Add_Color_Start_Game(gc ? gc->sortingLayerEnemy : 1);
                enemy->Add_Health_Enemy(level.enemyMeleeHp);
            }
        }
    }
    // Counted even when nothing was placed, because Update ends the spawning only once the totals
    // are met.
    takeLayer(gc);
    totalMeleeEnemy += 1;
    currentMeleeEnemy += 1;
    timeSpawnMeleeEnemy = 0;
    wrapLayer(gc);
}

void EnemySpawnController::SpawnEnemyGun() {
    const engine::TemplateRef* prefab = pick(engine(), enemyGunPrefabs);
    const engine::Vec3 spot = regularSpot(engine(), playerTrans);
    GameController* gc = GameController::instance.get();
    if (prefab) {
        if (engine::GameObject* obj =
                engine().pools().spawn(pools::EnemiesGuns, prefab->name, spot)) {
            obj->transform().setPosition(spot);
            if (auto* enemy = obj->getComponent<GunEnemyController>()) {
                spread(*enemy, playerTrans ? playerTrans->position().x : 0.f);
                enemy->Add_Begin_Enemy();
                enemy->Add_Color_Start_Game(gc ? gc->sortingLayerEnemy : 1);
                enemy->Add_Health_Enemy(level.enemyGunHp);
            }
        }
    }
    takeLayer(gc);
    totalGunEnemy += 1;
    currentGunEnemy += 1;
    timeSpawnGunEnemy = 0;
    wrapLayer(gc);
}

void EnemySpawnController::SpawnBoss() {
    // Level 5 gives index 0 and level 10 index 1; a level past the end of the list gets no boss.
    const int index = LevelController::this_Level / 5 - 1;
    if (index < 0 || index >= static_cast<int>(bossPrefabs.size())) return;
    const float px = playerTrans ? playerTrans->position().x : 0.f;
    const engine::Vec3 spot{px + kBossOffset, kBossY, 0};
    engine::GameObject* obj =
        engine().pools().spawn(pools::Boss, bossPrefabs[static_cast<size_t>(index)].name, spot);
    if (!obj) return;
    obj->transform().setPosition(spot);
    if (auto* boss = obj->getComponent<Boss_Controller>()) {
        // Both values are set, so a boss reused from the pool starts at full health.
        boss->health = level.bossHp;
        boss->currentHealth = level.bossHp;
    }
}

void EnemySpawnController::DeSpawnMeleeEnemy(engine::Transform& t) {
    currentMeleeEnemy -= 1;
    engine().pools().despawn(pools::EnemiesMelees, t.gameObject());
}

void EnemySpawnController::DeSpawnGunEnemy(engine::Transform& t) {
    currentGunEnemy -= 1;
    engine().pools().despawn(pools::EnemiesGuns, t.gameObject());
}

// The boss belongs to no cap, so there is no count to lower.
void EnemySpawnController::DeSpawnBoss(engine::Transform& t) {
    engine().pools().despawn(pools::Boss, t.gameObject());
}

// Leaves `level`, `playerTrans` and the enemies already on the lane as they are. It also clears
// `isAction`, so a new battle must call it before switching spawning on.
void EnemySpawnController::Reset() {
    timeSpawnMeleeEnemy = 0;
    timeSpawnGunEnemy = 0;
    totalMeleeEnemy = 0;
    totalGunEnemy = 0;
    currentMeleeEnemy = 0;
    currentGunEnemy = 0;
    isAction = false;
}

}  // namespace game
