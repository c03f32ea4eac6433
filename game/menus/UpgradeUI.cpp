/*
 * Shows and sells the four base stat upgrades. One refresh and one buy function serve all the
 * rows, each told by a StatRow which PlayerData methods and label words to use. A refresh stores
 * the price in the panel's member, the matching Upgrade method passes that price to buy, and buy
 * ends by reloading every row, since a purchase changes what the others can afford.
 */
#include "game/menus/UpgradeUI.h"

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/EventName.h"
#include "game/core/PlayerData.h"

namespace game {

namespace {

// The refresh shows "Max" from this level on, and buy refuses to raise a stat that has reached it.
constexpr int kLevelCap = 100;
constexpr int kPriceAtCap = 99999999;

// What tells the four rows apart: where their numbers come from and their label words.
struct StatRow {
    // Pointers to PlayerData's methods, called as (data->*row.level)(). The signatures must match
    // exactly, including const on the four getters; raise is not const because it changes the
    // level.
    int (PlayerData::*level)() const;
    int (PlayerData::*value)() const;
    float (PlayerData::*percent)() const;
    int (PlayerData::*price)() const;
    void (PlayerData::*raise)();
    const char* valuePrefix;
    const char* percentSuffix;
};

// The order follows StatRow's members. Level, value and price share one signature, so swapping two
// of them would still compile and show the wrong number.
constexpr StatRow kDamage{&PlayerData::GetBaseDamageLevel,
                          &PlayerData::GetBaseDamage,
                          &PlayerData::GetPercentBaseDamage,
                          &PlayerData::GetGemToUpgradeBaseDamage,
                          &PlayerData::UpBaseDamageLevel,
                          "Dame: +",
                          "% Dame"};
constexpr StatRow kDef{&PlayerData::GetBaseDefLevel,
                       &PlayerData::GetBaseDef,
                       &PlayerData::GetPercentBaseDef,
                       &PlayerData::GetGemToUpgradeBaseDef,
                       &PlayerData::UpBaseDefLevel,
                       "Def: +",
                       "% Def"};
constexpr StatRow kHealth{&PlayerData::GetBaseHealthLevel,
                          &PlayerData::GetBaseHealth,
                          &PlayerData::GetPercentBaseHealth,
                          &PlayerData::GetGemToUpgradeBaseHealth,
                          &PlayerData::UpBaseHealthLevel,
                          "Health: +",
                          "% Health"};
constexpr StatRow kCrit{&PlayerData::GetBaseCritDamageLevel,
                        &PlayerData::GetBaseCritDamage,
                        &PlayerData::GetPercentBaseCritDamage,
                        &PlayerData::GetGemToUpgradeBaseCritDamage,
                        &PlayerData::UpBaseCritDamageLevel,
                        "Crit: +",
                        "% Crit"};

// Does nothing for an index past the end or a reference that is not set, so a row with fewer texts
// still updates the others.
void setText(const std::vector<engine::Ref<engine::Text>>& texts, size_t i, const std::string& s) {
    if (i < texts.size())
        if (engine::Text* t = texts[i].get()) t->text = s;
}

// Fills one row and its button. price is a reference to the panel's member, so what is stored here
// is what a later click charges. Without PlayerData the row stays as it was.
void refresh(const StatRow& row, const std::vector<engine::Ref<engine::Text>>& texts, int& price,
             const engine::Ref<engine::Button>& button) {
    PlayerData* data = PlayerData::Instance.get();
    if (!data) return;
    const int level = (data->*row.level)();
    setText(texts, 0, "Lv." + std::to_string(level));
    setText(texts, 1, row.valuePrefix + std::to_string((data->*row.value)()));
    // For the defence row a percentage of 2.5 becomes "+2.5% Def".
    setText(texts, 2, "+" + UpgradeUI::percentText((data->*row.percent)()) + row.percentSuffix);
    price = (data->*row.price)();
    setText(texts, 3, std::to_string(price));
    // Replaces the price read just above, in the member as well as on screen, so the button check
    // below uses the cap price.
    if (level >= kLevelCap) {
        price = kPriceAtCap;
        setText(texts, 3, "Max");
    }
    if (engine::Button* b = button.get())
        b->interactable = data->IsEnoughGem(price) && data->CanSave();
}

}  // namespace

std::string UpgradeUI::percentText(float percent) {
    return fmt::format("{}", percent);
}

void UpgradeUI::OnEnable() {
    ReloadUpgradeUIInfo();
}

// All four rows draw on the same gem balance, so they are refreshed together.
void UpgradeUI::ReloadUpgradeUIInfo() {
    UpdateBaseDamageInfo();
    UpdateBaseDefInfo();
    UpdateBaseHealthInfo();
    UpdateBaseCritDamageInfo();
}

void UpgradeUI::UpdateBaseDamageInfo() {
    refresh(kDamage, txtBaseDamageInfos, gemUpgradeBaseDamage, btnUpgradeBaseDamage);
}
void UpgradeUI::UpdateBaseDefInfo() {
    refresh(kDef, txtBaseDefInfos, gemUpgradeBaseDef, btnUpgradeBaseDef);
}
void UpgradeUI::UpdateBaseHealthInfo() {
    refresh(kHealth, txtBaseHealthInfos, gemUpgradeBaseHealth, btnUpgradeBaseHealth);
}
void UpgradeUI::UpdateBaseCritDamageInfo() {
    refresh(kCrit, txtBaseCritDamageInfos, gemUpgradeBaseCritDamage, btnUpgradeBaseCritDamage);
}

namespace {
// Charges the price of the last refresh, then raises the level, in one transaction: a kill
// between the two can neither take the gems for nothing nor give the level for free. The button
// was only interactable while that price was affordable; the check is made again inside.
void buy(UpgradeUI& ui, const StatRow& row, int price) {
    PlayerData* data = PlayerData::Instance.get();
    if (!data) return;
    const bool bought = data->Keep([&] {
        // Returning false leaves before anything is charged or raised.
        if ((data->*row.level)() >= kLevelCap || !data->IsEnoughGem(price)) return false;
        data->ConsumeGem(price);
        (data->*row.raise)();
        return true;
    });
    // Reloads after a refused purchase too, which brings the row back in line with PlayerData. The
    // event goes out only when gems were spent.
    ui.ReloadUpgradeUIInfo();
    if (bought) EventManager::TriggerEvent(EventName::UpdateGem);
}
}  // namespace

// The price is passed by value, so the reload inside buy, which overwrites this member, cannot
// alter the amount being charged.
void UpgradeUI::UpgradeBaseDamage() {
    buy(*this, kDamage, gemUpgradeBaseDamage);
}
void UpgradeUI::UpgradeBaseDef() {
    buy(*this, kDef, gemUpgradeBaseDef);
}
void UpgradeUI::UpgradeBaseHealth() {
    buy(*this, kHealth, gemUpgradeBaseHealth);
}
void UpgradeUI::UpgradeBaseCritDamage() {
    buy(*this, kCrit, gemUpgradeBaseCritDamage);
}

// Only deactivates the panel; opening it again runs OnEnable, which reloads the rows.
void UpgradeUI::Close() {
    gameObject().setActive(false);
}

}  // namespace game
