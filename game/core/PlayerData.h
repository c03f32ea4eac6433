#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Names.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

/// The player's progress and every formula that turns stored levels into fighting values and
/// prices. Holds nothing itself: every read and write goes straight to the preference store.
/// Values read back are held within sane ranges, and the gem and kill counts saturate there.
class PlayerData final : public engine::Component {
public:
    static engine::Ref<PlayerData> Instance;

    void Awake() override;

    // Base stats.
    int GetBaseDamageLevel() const;
    int GetBaseDefLevel() const;
    int GetBaseHealthLevel() const;
    int GetBaseCritDamageLevel() const;
    int GetBaseDamage() const;
    int GetBaseDef() const;
    int GetBaseHealth() const;
    int GetBaseCritDamage() const;
    float GetPercentBaseDamage() const;
    float GetPercentBaseDef() const;
    float GetPercentBaseHealth() const;
    float GetPercentBaseCritDamage() const;
    int GetGemToUpgradeBaseDamage() const;
    int GetGemToUpgradeBaseDef() const;
    int GetGemToUpgradeBaseHealth() const;
    int GetGemToUpgradeBaseCritDamage() const;
    void UpBaseDamageLevel();
    void UpBaseDefLevel();
    void UpBaseHealthLevel();
    void UpBaseCritDamageLevel();

    // Fighting values.
    int GetDamage() const;
    int GetDef() const;
    int GetHealth() const;
    int GetCrit() const;
    int GetSkillAbilityDamage(int skillId) const;

    // Skills.
    int GetSkillLevel(int id) const;
    int GetSkillAbility(int id) const;
    int GetGemUpgradeSkill(int id) const;
    void UpSKillLevel(int id);

    // Experience.
    int GetExpLevel() const;
    void UpExpLevel();
    int GetExp() const;
    void SaveExp(int exp);
    int GetExpToUpLevel() const;

    // Gems, kills and campaign.
    int GetTotalGem() const;
    bool IsEnoughGem(int gem) const;
    void ConsumeGem(int gem);
    void AddGem(int gem);
    void AddEnemyKilled();
    int GetEnemyKilled() const;
    void UpCampaignLevel(int level);
    int GetMaxCampaignLevel() const;

    /// The preference key of a skill's level.
    static std::string SkillKey(int id);

    /// Whether progress is kept now (the save can be written).
    bool CanSave() const;
    /// Runs the writes of one action (a level bought, a reward) as one transaction: every one of
    /// them is kept, or none is (a kill, a full disk, a save that cannot be written, or writes
    /// that return false). Returns whether they were kept.
    bool Keep(const std::function<bool()>& writes);

private:
    /// The stored value, held within [lo, hi].
    int read(engine::PrefKey key, int fallback, int lo, int hi) const;
    void write(engine::PrefKey key, int value);
};

}  // namespace game
