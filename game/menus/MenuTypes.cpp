/*
 * Registers the menu components with the engine's registry, so that content can name them, fill in
 * their members and call their methods. Each entry pairs a type name with its class, then pairs
 * strings with member pointers: field for data, op for methods. Some entries also declare the
 * scenes they load or the setting keys they keep. Those whose lists or strings must fit the code
 * add a validate lambda, which reports a mismatch through the LoadContext under the path of the
 * offending field.
 */
#include "game/menus/MenuTypes.h"

#include <algorithm>
#include <string>

#include "engine/content/LoadContext.h"
#include "engine/content/Registry.h"
#include "game/core/ContentNames.h"
#include "game/core/ControlBindings.h"
#include "game/core/GameSettings.h"
#include "game/menus/BindingRow.h"
#include "game/menus/GemValueUI.h"
#include "game/menus/HomeUI.h"
#include "game/menus/LevelController.h"
#include "game/menus/LoadingBarUI.h"
#include "game/menus/SettingToggle.h"
#include "game/menus/SettingsUI.h"
#include "game/menus/SkillElementUI.h"
#include "game/menus/SkillUI.h"
#include "game/menus/UIMapManager.h"
#include "game/menus/UpgradeUI.h"
#include "game/menus/WorldProgressUI.h"

namespace game {

namespace {
// Checks one stat row of the upgrade panel. The path in the message is built from both parts, so
// where "a/b" and field "txtBaseDefInfos" give "a/b/txtBaseDefInfos".
void needTexts(const std::vector<engine::Ref<engine::Text>>& texts, const char* field,
               engine::LoadContext& ctx, const std::string& where) {
    // Exactly four, because UpgradeUI.cpp writes indices 0 to 3. Its setText skips an index past
    // the end, so without this check a short row would simply lack a text. Only the count is
    // checked, not whether each reference points at something.
    if (texts.size() != 4)
        ctx.error(where + "/" + field, "a row has four texts: level, value, percentage and price");
}
}  // namespace

// The strings are separate from the C++ identifiers: renaming a member leaves its string as it
// was, while changing a string also means changing the content that uses it.
void registerMenuTypes(engine::Registry& r) {
    r.add<HomeUI>("HomeUI")
        .loads({scenes::Level})
        .field("storeUI", &HomeUI::storeUI)
        .field("teamUI", &HomeUI::teamUI)
        .field("skillUI", &HomeUI::skillUI)
        .field("upgradeUI", &HomeUI::upgradeUI)
        .op("OpenStoreUI", &HomeUI::OpenStoreUI)
        .op("OpenQuestUI", &HomeUI::OpenQuestUI)
        .op("OpenSkillUI", &HomeUI::OpenSkillUI)
        .op("OpenUpgradeUI", &HomeUI::OpenUpgradeUI)
        .op("OpenTeamUI", &HomeUI::OpenTeamUI)
        .op("LoadMap", &HomeUI::LoadMap);
    r.add<GemValueUI>("GemValueUI")
        .field("txtValue", &GemValueUI::txtValue)
        .op("UpdateGemUI", &GemValueUI::UpdateGemUI)
        .op("OpenStoreUI", &GemValueUI::OpenStoreUI);
    // The two scenes are the ones UIMapManager goes to: Home from BackMenu, Play from LevelLoad. A
    // further loadScene call there belongs in this list as well.
    r.add<UIMapManager>("UIMapManager")
        .loads({scenes::Home, scenes::Play})
        .field("levelLoadScene", &UIMapManager::levelLoadScene)
        .field("selected_Island_Level", &UIMapManager::selected_Island_Level)
        .field("btnNextWorld", &UIMapManager::btnNextWorld)
        .field("btnBackWorld", &UIMapManager::btnBackWorld)
        .op("NextWorld", &UIMapManager::NextWorld)
        .op("BackWorld", &UIMapManager::BackWorld)
        .op("BackMenu", &UIMapManager::BackMenu)
        .op("OnPlay", &UIMapManager::OnPlay)
        .validate([](UIMapManager& m, engine::LoadContext& ctx, const std::string& where) {
            // One page per world, found by index world - 1. Four pages are an error, five or more
            // pass, but the next button is hidden once world 5 shows.
            if (m.selected_Island_Level.size() < 5)
                ctx.error(where + "/selected_Island_Level",
                          "the world map needs a page for each of the five worlds");
        });
    // Only what differs from button to button is set here. this_Level is static, shared by all the
    // buttons, and the private references are not exposed to content.
    r.add<LevelController>("LevelController")
        .field("level", &LevelController::level)
        .field("unLockSprite", &LevelController::unLockSprite)
        .field("lockSprite", &LevelController::lockSprite)
        .field("nextMark", &LevelController::nextMark)
        .op("OnClickButton", &LevelController::OnClickButton);
    // It has no op, since nothing has to call it: it works from OnEnable and Update, with map
    // telling it whose load to follow.
    r.add<LoadingBarUI>("LoadingBarUI")
        .field("map", &LoadingBarUI::map)
        .field("bar", &LoadingBarUI::bar)
        .field("percentTxt", &LoadingBarUI::percentTxt)
        .field("levelTxt", &LoadingBarUI::levelTxt);
    // The stored prices are not fields, because every refresh overwrites them from PlayerData. Of
    // the refresh methods only the one that covers all four rows is offered as an op.
    r.add<UpgradeUI>("UpgradeUI")
        .field("btnUpgradeBaseDamage", &UpgradeUI::btnUpgradeBaseDamage)
        .field("btnUpgradeBaseDef", &UpgradeUI::btnUpgradeBaseDef)
        .field("btnUpgradeBaseHealth", &UpgradeUI::btnUpgradeBaseHealth)
        .field("btnUpgradeBaseCritDamage", &UpgradeUI::btnUpgradeBaseCritDamage)
        .field("txtBaseDamageInfos", &UpgradeUI::txtBaseDamageInfos)
        .field("txtBaseDefInfos", &UpgradeUI::txtBaseDefInfos)
        .field("txtBaseHealthInfos", &UpgradeUI::txtBaseHealthInfos)
        .field("txtBaseCritDamageInfos", &UpgradeUI::txtBaseCritDamageInfos)
        .op("ReloadUpgradeUIInfo", &UpgradeUI::ReloadUpgradeUIInfo)
        .op("UpgradeBaseDamage", &UpgradeUI::UpgradeBaseDamage)
        .op("UpgradeBaseDef", &UpgradeUI::UpgradeBaseDef)
        .op("UpgradeBaseHealth", &UpgradeUI::UpgradeBaseHealth)
        .op("UpgradeBaseCritDamage", &UpgradeUI::UpgradeBaseCritDamage)
        .op("Close", &UpgradeUI::Close)
        .validate([](UpgradeUI& u, engine::LoadContext& ctx, const std::string& where) {
            // Each call passes the field's registered name, so the message points at the row that
            // is wrong.
            needTexts(u.txtBaseDamageInfos, "txtBaseDamageInfos", ctx, where);
            needTexts(u.txtBaseDefInfos, "txtBaseDefInfos", ctx, where);
            needTexts(u.txtBaseHealthInfos, "txtBaseHealthInfos", ctx, where);
            needTexts(u.txtBaseCritDamageInfos, "txtBaseCritDamageInfos", ctx, where);
        });
    // skillLevel and gemUpgrade are left out: LoadUISkillInfo fills them from PlayerData for the
    // given skillId.
    r.add<SkillElementUI>("SkillElementUI")
        .field("skillId", &SkillElementUI::skillId)
        .field("skillStarsImgs", &SkillElementUI::skillStarsImgs)
        .field("starStates", &SkillElementUI::starStates)
        .field("skillLevelTxt", &SkillElementUI::skillLevelTxt)
        .field("skillAblityTxt", &SkillElementUI::skillAblityTxt)
        .field("gemUpgradeTxt", &SkillElementUI::gemUpgradeTxt)
        .field("upgradeBtn", &SkillElementUI::upgradeBtn)
        .op("LoadUISkillInfo", &SkillElementUI::LoadUISkillInfo)
        .op("CheckGem", &SkillElementUI::CheckGem)
        .op("UpgradeSkill", &SkillElementUI::UpgradeSkill)
        .validate([](SkillElementUI& s, engine::LoadContext& ctx, const std::string& where) {
            // LoadUISkillInfo picks sprite 0 or 1 and no other. The number of star images is free,
            // as its loop runs over however many there are.
            if (s.starStates.size() != 2)
                ctx.error(where + "/starStates",
                          "two star sprites: an earned star, then one still to earn");
        });
    // The panel has no settings of its own; each row carries its own skillId.
    r.add<SkillUI>("SkillUI").op("OnClose", &SkillUI::OnClose);
    r.add<WorldProgressUI>("WorldProgressUI")
        .field("firstLevel", &WorldProgressUI::firstLevel)
        .field("levelCount", &WorldProgressUI::levelCount)
        .field("progressBar", &WorldProgressUI::progressBar)
        .field("progressTxt", &WorldProgressUI::progressTxt)
        .field("lockedMark", &WorldProgressUI::lockedMark)
        .field("currentMark", &WorldProgressUI::currentMark)
        .field("clearedMark", &WorldProgressUI::clearedMark);
    // The slider handlers take no argument and read the slider member themselves, so musicSlider
    // and effectsSlider must be the same sliders that call them.
    r.add<SettingsUI>("SettingsUI")
        .keeps({keys::MusicVolume, keys::EffectsVolume, keys::FullScreen})
        .field("musicSlider", &SettingsUI::musicSlider)
        .field("effectsSlider", &SettingsUI::effectsSlider)
        .field("musicValue", &SettingsUI::musicValue)
        .field("effectsValue", &SettingsUI::effectsValue)
        .field("fullScreenRow", &SettingsUI::fullScreenRow)
        .field("pages", &SettingsUI::pages)
        .field("tabs", &SettingsUI::tabs)
        .field("tabColor", &SettingsUI::tabColor)
        .field("tabChosenColor", &SettingsUI::tabChosenColor)
        .op("Open", &SettingsUI::Open)
        .op("Close", &SettingsUI::Close)
        .op("OnMusicChanged", &SettingsUI::OnMusicChanged)
        .op("OnEffectsChanged", &SettingsUI::OnEffectsChanged)
        .op("ShowSound", &SettingsUI::ShowSound)
        .op("ShowGame", &SettingsUI::ShowGame)
        .op("ShowKeyboard", &SettingsUI::ShowKeyboard)
        .op("ShowGamepad", &SettingsUI::ShowGamepad)
        .op("ShowTouch", &SettingsUI::ShowTouch)
        .op("ResetControls", &SettingsUI::ResetControls)
        .validate([](SettingsUI& s, engine::LoadContext& ctx, const std::string& where) {
            // kPages is the last enumerator and so equals the number of pages, 5. showPage matches
            // both lists by index against the Page values, so their order matters too, which a
            // count cannot tell. A wrong tab count is also reported under "/pages".
            if (s.pages.size() != SettingsUI::kPages || s.tabs.size() != SettingsUI::kPages)
                ctx.error(where + "/pages",
                          "five pages and their five tabs: sound, game, keyboard, gamepad, touch");
        });
    r.add<SettingToggle>("SettingToggle")
        .keeps(
            {keys::Mute, keys::FullScreen, keys::ReduceMotion, keys::LeftHanded, keys::Vibration})
        .field("setting", &SettingToggle::setting)
        .field("valueText", &SettingToggle::valueText)
        .field("image", &SettingToggle::image)
        .field("onSprite", &SettingToggle::onSprite)
        .field("offSprite", &SettingToggle::offSprite)
        .field("onText", &SettingToggle::onText)
        .field("offText", &SettingToggle::offText)
        .op("Flip", &SettingToggle::Flip)
        .validate([](SettingToggle& t, engine::LoadContext& ctx, const std::string& where) {
            // The valid names come from GameSettings itself, so this check needs no edit when a
            // toggle is added there. The comparison is exact, including upper and lower case.
            const auto& names = GameSettings::toggleNames();
            if (std::find(names.begin(), names.end(), t.setting) != names.end()) return;
            std::string known;
            // The separator goes before every name but the first: "A" and "B" become "A, B".
            for (auto& n : names) known += (known.empty() ? "" : ", ") + n;
            ctx.error(where + "/setting",
                      "no setting \"" + t.setting + "\" (one of " + known + ")");
        });
    r.add<BindingRow>("BindingRow")
        .field("action", &BindingRow::action)
        .field("device", &BindingRow::device)
        .field("keyText", &BindingRow::keyText)
        .field("nameText", &BindingRow::nameText)
        .field("hintText", &BindingRow::hintText)
        .field("waitSeconds", &BindingRow::waitSeconds)
        .op("Listen", &BindingRow::Listen)
        .validate([](BindingRow& b, engine::LoadContext& ctx, const std::string& where) {
            // The two words are compared exactly, so "Keyboard" is refused. The action below is
            // checked in either case.
            if (b.device != "keyboard" && b.device != "gamepad")
                ctx.error(where + "/device", "device is \"keyboard\" or \"gamepad\"");
            // The rule for action names stays with ControlBindings; this only hands it the path to
            // report under.
            ControlBindings::checkAction(ctx, b.action, where + "/action");
        });
}

}  // namespace game
