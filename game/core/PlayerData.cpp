/*
 * Turns stored levels into fighting values and prices, and changes the stored progress. Stored
 * numbers come in through read(), which clamps them, and go out through write(), which does not,
 * so formulas can rely on bounded levels. Getters compute afresh on each call, so an upgrade
 * counts at once. Prices are only quoted here: a purchase is the caller's sequence of IsEnoughGem,
 * ConsumeGem and an Up method, run inside Keep so that gems and level are stored together or not
 * at all.
 */
#include "game/core/PlayerData.h"

#include "engine/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/ContentNames.h"

namespace game {

engine::Ref<PlayerData> PlayerData::Instance;

namespace {

// What a save may hold. A value outside these (a damaged or edited save) reads as the nearest
// one inside, so no formula or count can overflow: the levels stay far above what the screens
// sell (100 for a stat, 50 for a skill) and far below what would overflow a damage, and the
// counts stay below 2^31 with room for any sum.
constexpr int kMaxStatLevel = 1000;
constexpr int kMaxSkillLevel = 1000;
constexpr int kMaxPlayerLevel = 1000;
constexpr int kMaxCampaignLevel = 1000;
constexpr int kMaxGem = 999999999;
constexpr int kMaxCount = 2000000000;

/// a + b held within [lo, hi], without overflowing on the way.
int saturatedSum(int a, int b, int lo, int hi) {
    // Widened before adding: two ints near the 2000000000 limit would overflow an int. A sum of 20
    // and -50 with lo 0 gives 0.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(sum < lo ? lo : sum > hi ? hi : sum);
}

/// base + trunc(level * 0.5 * base / 100), each step in single precision as the upgrade screen
/// shows it.
int raisedByPercent(int level, int base) {
    // Half a percent per level, with the fraction dropped: level 10 on base 250 gives 12.5, so the
    // result is 262. Merging the steps or using double could round differently from the number on
    // the upgrade screen.
    float bonus = static_cast<float>(level) * 0.5f;
    bonus = bonus * static_cast<float>(base);
    bonus = bonus / 100.0f;
    return base + static_cast<int>(bonus);
}
}  // namespace

void PlayerData::Awake() {
    // The PlayerData that woke last is the one others reach through Instance; the next line keeps
    // its object alive across scene loads.
    Instance = engine::Ref<PlayerData>(this);
    engine().dontDestroyOnLoad(gameObject());
}

// The fallback passes through the same limits as a stored value. Clamping changes only the result:
// a level stored as 5000 reads as 1000 and stays 5000 in the store.
int PlayerData::read(engine::PrefKey key, int fallback, int lo, int hi) const {
    const int v = engine().prefs().getInt(key, fallback);
    return v < lo ? lo : v > hi ? hi : v;
}
void PlayerData::write(engine::PrefKey key, int value) {
    engine().prefs().setInt(key, value);
}

int PlayerData::GetBaseDamageLevel() const {
    return read(keys::BaseDamageLevel, 1, 1, kMaxStatLevel);
}
int PlayerData::GetBaseDefLevel() const {
    return read(keys::BaseDefLevel, 1, 1, kMaxStatLevel);
}
int PlayerData::GetBaseHealthLevel() const {
    return read(keys::BaseHealthLevel, 1, 1, kMaxStatLevel);
}
int PlayerData::GetBaseCritDamageLevel() const {
    return read(keys::BaseCritDamageLevel, 1, 1, kMaxStatLevel);
}
// From the stat's own level alone, 50 at level 1; GetDamage also counts the player and crit levels
// and the percentage.
int PlayerData::GetBaseDamage() const {
    return 20 * GetBaseDamageLevel() + 30;
}
int PlayerData::GetBaseDef() const {
    return 10 * GetBaseDefLevel() + 20;
}
int PlayerData::GetBaseHealth() const {
    return 30 * GetBaseHealthLevel() + 70;
}
int PlayerData::GetBaseCritDamage() const {
    return 5 * GetBaseCritDamageLevel() + 15;
}
// In percent, not as a fraction: level 10 gives 5. It is the same half percent per level that
// raisedByPercent applies.
float PlayerData::GetPercentBaseDamage() const {
    return static_cast<float>(GetBaseDamageLevel()) * 0.5f;
}
float PlayerData::GetPercentBaseDef() const {
    return static_cast<float>(GetBaseDefLevel()) * 0.5f;
}
float PlayerData::GetPercentBaseHealth() const {
    return static_cast<float>(GetBaseHealthLevel()) * 0.5f;
}
float PlayerData::GetPercentBaseCritDamage() const {
    return static_cast<float>(GetBaseCritDamageLevel()) * 0.5f;
}
// The price of the next level, from the current one: going from level 3 to 4 costs 150.
int PlayerData::GetGemToUpgradeBaseDamage() const {
    return 50 * GetBaseDamageLevel();
}
int PlayerData::GetGemToUpgradeBaseDef() const {
    return 50 * GetBaseDefLevel();
}
int PlayerData::GetGemToUpgradeBaseHealth() const {
    return 50 * GetBaseHealthLevel();
}
int PlayerData::GetGemToUpgradeBaseCritDamage() const {
    return 40 * GetBaseCritDamageLevel();
}
// Neither checks nor takes gems. The step starts from the clamped level, so a damaged 0 goes to 2.
void PlayerData::UpBaseDamageLevel() {
    write(keys::BaseDamageLevel, GetBaseDamageLevel() + 1);
}
void PlayerData::UpBaseDefLevel() {
    write(keys::BaseDefLevel, GetBaseDefLevel() + 1);
}
void PlayerData::UpBaseHealthLevel() {
    write(keys::BaseHealthLevel, GetBaseHealthLevel() + 1);
}
void PlayerData::UpBaseCritDamageLevel() {
    write(keys::BaseCritDamageLevel, GetBaseCritDamageLevel() + 1);
}

// With damage level 10 and crit and player level 1, the base is 200 + 5 + 10 + 35 = 250 and the
// result 262. Only the damage level drives the percentage.
int PlayerData::GetDamage() const {
    int ld = GetBaseDamageLevel(), lc = GetBaseCritDamageLevel(), p = GetExpLevel();
    return raisedByPercent(ld, 20 * ld + 5 * lc + 10 * p + 35);
}

int PlayerData::GetDef() const {
    int lf = GetBaseDefLevel(), p = GetExpLevel();
    return raisedByPercent(lf, 10 * lf + 5 * p + 15);
}

int PlayerData::GetHealth() const {
    int lh = GetBaseHealthLevel(), p = GetExpLevel();
    return raisedByPercent(lh, 30 * lh + 20 * p + 50);
}

// The player level adds one point every second level: at level 4, 3 * 0.5 is cut to 1.
int PlayerData::GetCrit() const {
    return static_cast<int>(static_cast<float>(GetExpLevel() - 1) * 0.5f) +
           GetBaseCritDamageLevel();
}

// A full percent per skill level on top of GetDamage: 262 at skill level 10 gains 26 and gives
// 288.
int PlayerData::GetSkillAbilityDamage(int skillId) const {
    int d = GetDamage();
    float bonus = static_cast<float>(d) * static_cast<float>(GetSkillLevel(skillId));
    bonus = bonus / 100.0f;
    return d + static_cast<int>(bonus);
}

// Part of the save format: another prefix would make every skill read as level 1 again.
std::string PlayerData::SkillKey(int id) {
    return "SkillLevel_" + std::to_string(id);
}

int PlayerData::GetSkillLevel(int id) const {
    return read(engine::PrefKey(SkillKey(id)), 1, 1, kMaxSkillLevel);
}
int PlayerData::GetSkillAbility(int id) const {
    return GetSkillLevel(id);
}
int PlayerData::GetGemUpgradeSkill(int id) const {
    return 10 * GetSkillLevel(id);
}
void PlayerData::UpSKillLevel(int id) {
    write(engine::PrefKey(SkillKey(id)), GetSkillLevel(id) + 1);
}

int PlayerData::GetExpLevel() const {
    return read(keys::PlayerLevel, 1, 1, kMaxPlayerLevel);
}
void PlayerData::UpExpLevel() {
    write(keys::PlayerLevel, GetExpLevel() + 1);
}
// The upper limit moves with the player level: at level 1, a saved 250 reads as 100. A caller that
// carries surplus over a level-up must work from its own sum, not from this value.
int PlayerData::GetExp() const {
    return read(keys::PlayerExp, 0, 0, GetExpToUpLevel());
}
void PlayerData::SaveExp(int exp) {
    write(keys::PlayerExp, exp);
}
int PlayerData::GetExpToUpLevel() const {
    return 100 * GetExpLevel();
}

int PlayerData::GetTotalGem() const {
    return read(keys::TotalGem, 20, 0, kMaxGem);
}
bool PlayerData::IsEnoughGem(int gem) const {
    return GetTotalGem() >= gem;
}
// Does not refuse: taking 50 from 20 leaves 0, so IsEnoughGem has to be asked first.
void PlayerData::ConsumeGem(int gem) {
    write(keys::TotalGem, saturatedSum(GetTotalGem(), -gem, 0, kMaxGem));
}
void PlayerData::AddGem(int gem) {
    write(keys::TotalGem, saturatedSum(GetTotalGem(), gem, 0, kMaxGem));
}
void PlayerData::AddEnemyKilled() {
    write(keys::EnemyKilled, saturatedSum(GetEnemyKilled(), 1, 0, kMaxCount));
}
int PlayerData::GetEnemyKilled() const {
    return read(keys::EnemyKilled, 0, 0, kMaxCount);
}

// Opens one level at most, however high the argument: with 3 stored, 3 or 7 gives 4, and replaying
// 2 changes nothing.
void PlayerData::UpCampaignLevel(int level) {
    int m = GetMaxCampaignLevel();
    if (level >= m) write(keys::CampaignLevel, m + 1);
}

int PlayerData::GetMaxCampaignLevel() const {
    return read(keys::CampaignLevel, 1, 1, kMaxCampaignLevel);
}

bool PlayerData::CanSave() const {
    return engine().prefs().trouble() == engine::SaveTrouble::None;
}

bool PlayerData::Keep(const std::function<bool()>& writes) {
    return engine().prefs().transaction(writes);
}

}  // namespace game
