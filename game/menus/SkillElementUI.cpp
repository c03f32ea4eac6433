/*
 * Shows one skill's level, stars and price from PlayerData and buys its next level.
 * LoadUISkillInfo caches the price in gemUpgrade, CheckGem compares the balance with that cached
 * price, and UpgradeSkill charges it, so a reload must follow each change of level.
 */
#include "game/menus/SkillElementUI.h"

#include <string>

#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"

namespace game {

namespace {
constexpr int kLevelCap = 50;
constexpr int kPriceAtCap = 99999999;
constexpr int kLevelsPerStar = 10;
}  // namespace

void SkillElementUI::OnEnable() {
    LoadUISkillInfo();
    // Paired with the StopListening in OnDisable, so a hidden row is not called.
    EventManager::StartListening(EventName::UpdateGem,
                                 Listener::of<&SkillElementUI::CheckGem>(this));
}

void SkillElementUI::OnDisable() {
    EventManager::StopListening(EventName::UpdateGem,
                                Listener::of<&SkillElementUI::CheckGem>(this));
}

void SkillElementUI::LoadUISkillInfo() {
    PlayerData* data = PlayerData::Instance.get();
    if (!data) return;
    skillLevel = data->GetSkillLevel(skillId);
    gemUpgrade = data->GetGemUpgradeSkill(skillId);
    // Whole tens only: level 37 gives 3, so stars 0 to 2 are earned and the rest are still to
    // earn.
    const int earned = skillLevel / kLevelsPerStar;
    for (size_t i = 0; i < skillStarsImgs.size(); ++i)
        if (engine::Image* star = skillStarsImgs[i].get()) {
            const size_t state = static_cast<int>(i) < earned ? 0 : 1;
            if (state < starStates.size()) star->sprite = starStates[state];
        }
    if (engine::Text* t = skillLevelTxt.get()) t->text = "Level " + std::to_string(skillLevel);
    if (engine::Text* t = gemUpgradeTxt.get()) t->text = std::to_string(gemUpgrade);
    if (engine::Text* t = skillAblityTxt.get())
        t->text = "+" + std::to_string(skillLevel) + "% Damage";
    // Must come after the normal price is read and before CheckGem, which then compares the
    // balance with the cap price.
    if (skillLevel >= kLevelCap) {
        gemUpgrade = kPriceAtCap;
        if (engine::Text* t = gemUpgradeTxt.get()) t->text = "Max";
    }
    CheckGem();
}

void SkillElementUI::CheckGem() {
    PlayerData* data = PlayerData::Instance.get();
    if (engine::Button* b = upgradeBtn.get())
        b->interactable = data && data->GetTotalGem() >= gemUpgrade && data->CanSave();
}

void SkillElementUI::UpgradeSkill() {
    PlayerData* data = PlayerData::Instance.get();
    if (!data) return;
    // The level first, then the price of the level just left, in one transaction: a kill between
    // the two can neither give the level for free nor take the gems for nothing.
    const int price = gemUpgrade;
    const bool bought = data->Keep([&] {
        // The level is read again from PlayerData rather than from the cached skillLevel.
        if (data->GetSkillLevel(skillId) >= kLevelCap || !data->IsEnoughGem(price)) return false;
        data->UpSKillLevel(skillId);
        data->ConsumeGem(price);
        return true;
    });
    if (bought) EventManager::TriggerEvent(EventName::UpdateGem);
    // Runs whether or not the purchase went through, and last, so the button is judged by the new
    // price.
    LoadUISkillInfo();
}

}  // namespace game
