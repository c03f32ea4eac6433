#include "game/battle/BattleTypes.h"

#include "engine/content/Registry.h"
#include "game/battle/ActionButton.h"
#include "game/battle/BGMove_Controller.h"
#include "game/battle/BattleFeedback.h"
#include "game/battle/BlowWeight.h"
#include "game/battle/BossHUD.h"
#include "game/battle/Camera_Controller.h"
#include "game/battle/EnemyCountUI.h"
#include "game/battle/EnemySpawnController.h"
#include "game/battle/GameController.h"
#include "game/battle/Gem.h"
#include "game/battle/HandedLayout.h"
#include "game/battle/LevelConfigCodec.h"
#include "game/battle/RandomBG.h"
#include "game/battle/Set_Begin_Stage.h"
#include "game/battle/UICharacter.h"
#include "game/battle/UIPlayController.h"
#include "game/core/ContentNames.h"
#include "game/core/ControlBindings.h"
#include "game/enemies/BossChallengeTableCodec.h"
#include "game/enemies/Boss_Challenge_Battle.h"

namespace game {

void registerBattleTypes(engine::Registry& r) {
    r.add<ActionButton>("ActionButton")
        .field("action", &ActionButton::action)
        .field("hint", &ActionButton::hint)
        .validate([](ActionButton& a, engine::LoadContext& ctx, const std::string& where) {
            ControlBindings::checkAction(ctx, a.action, where + "/action");
        });
    r.add<HandedLayout>("HandedLayout")
        .keeps({keys::LeftHanded})
        .field("walkPad", &HandedLayout::walkPad)
        .field("actionPad", &HandedLayout::actionPad);
    r.add<UICharacter>("UICharacter")
        .field("healthTxt", &UICharacter::healthTxt)
        .field("healthSlider", &UICharacter::healthSlider)
        .field("expSlider", &UICharacter::expSlider)
        .field("skill_2_Image", &UICharacter::skill_2_Image)
        .field("skill_3_Image", &UICharacter::skill_3_Image)
        .field("skill_4_Image", &UICharacter::skill_4_Image)
        .field("skill_5_Image", &UICharacter::skill_5_Image)
        .field("expLevel", &UICharacter::expLevel);
    r.add<UIPlayController>("UIPlayController")
        .loads({scenes::Home, scenes::Level, scenes::Map})
        .keeps({keys::RateGame})
        .field("mainUIObject", &UIPlayController::mainUIObject)
        .field("pauseUIObject", &UIPlayController::pauseUIObject)
        .field("lostUIObject", &UIPlayController::lostUIObject)
        .field("winUIObject", &UIPlayController::winUIObject)
        .field("txtTitleLevel", &UIPlayController::txtTitleLevel)
        .field("txtGemLost", &UIPlayController::txtGemLost)
        .field("txtGemWin", &UIPlayController::txtGemWin)
        .field("btnRate", &UIPlayController::btnRate)
        .field("btnDoubleGemWin", &UIPlayController::btnDoubleGemWin)
        .field("btnDoubleGemLost", &UIPlayController::btnDoubleGemLost)
        .op("ShowPauseUI", &UIPlayController::ShowPauseUI)
        .op("ClosePauseUI", &UIPlayController::ClosePauseUI)
        .op("PlayAgain", &UIPlayController::PlayAgain)
        .op("ReturnHome", &UIPlayController::ReturnHome)
        .op("LoadLevelScene", &UIPlayController::LoadLevelScene)
        .op("Load_Map", &UIPlayController::Load_Map)
        .op("RateGame", &UIPlayController::RateGame);
    // The controller wakes before the fighter, which reaches the HUD through it.
    r.add<GameController>("GameController")
        .spawns({pools::Gem})
        .executionOrder(-50)
        .field("UICharacter", &GameController::UICharacter)
        .field("UIPlayController", &GameController::UIPlayController)
        .field("MainCharacterObj", &GameController::MainCharacterObj)
        .field("levelConfigs", &GameController::levelConfigs)
        .field("bossDamage", &GameController::bossDamage)
        .field("bossSkillDamage", &GameController::bossSkillDamage)
        .field("gemPrefab", &GameController::gemPrefab)
        .field("bossChallenge", &GameController::bossChallenge)
        .op("PauseGame", &GameController::PauseGame)
        .op("ResumeGame", &GameController::ResumeGame)
        .op("DoubleGem", &GameController::DoubleGem)
        .op("CheckLost", &GameController::CheckLost)
        .op("EnemyDead", &GameController::EnemyDead)
        .op("Reset", &GameController::Reset);
    r.add<Gem>("Gem").spawns({pools::Gem}).op("Reset", &Gem::Reset);
    r.add<EnemySpawnController>("EnemySpawnController")
        .spawns({pools::EnemiesMelees, pools::EnemiesGuns, pools::Boss})
        .executionOrder(-40)
        .field("enemyMeleePrefabs", &EnemySpawnController::enemyMeleePrefabs)
        .field("enemyGunPrefabs", &EnemySpawnController::enemyGunPrefabs)
        .field("bossPrefabs", &EnemySpawnController::bossPrefabs)
        .op("Reset", &EnemySpawnController::Reset);
    r.add<Set_Begin_Stage>("Set_Begin_Stage")
        .sets({stage_anim::Action})
        .op("Set_Ready_Stage", &Set_Begin_Stage::Set_Ready_Stage);
    r.add<Camera_Controller>("Camera_Controller").field("player", &Camera_Controller::player);
    r.add<BGMove_Controller>("BGMove_Controller")
        .matches({tags::Player})
        .field("speed_Background", &BGMove_Controller::speed_Background)
        .field("clafm_A", &BGMove_Controller::clafm_A)
        .field("clafm_B", &BGMove_Controller::clafm_B);
    r.add<RandomBG>("RandomBG").field("spriteBGs", &RandomBG::spriteBGs);
    r.add<BossHUD>("BossHUD")
        .field("bosses", &BossHUD::bosses)
        .field("panel", &BossHUD::panel)
        .field("nameText", &BossHUD::nameText)
        .field("healthSlider", &BossHUD::healthSlider)
        .field("warning", &BossHUD::warning)
        .field("warningName", &BossHUD::warningName)
        .field("hideWhileShown", &BossHUD::hideWhileShown);
    r.add<BattleFeedback>("BattleFeedback")
        .keeps({keys::ReduceMotion, keys::Vibration})
        .field("skillShake", &BattleFeedback::skillShake)
        .field("skillShakeSeconds", &BattleFeedback::skillShakeSeconds)
        .field("bossBlowShake", &BattleFeedback::bossBlowShake)
        .field("bossSkillShake", &BattleFeedback::bossSkillShake)
        .field("bossShakeSeconds", &BattleFeedback::bossShakeSeconds)
        .field("flashColor", &BattleFeedback::flashColor)
        .field("flashSeconds", &BattleFeedback::flashSeconds)
        .field("heavyRumble", &BattleFeedback::heavyRumble)
        .field("heavyRumbleSeconds", &BattleFeedback::heavyRumbleSeconds)
        .field("hurtRumble", &BattleFeedback::hurtRumble)
        .field("hurtRumbleSeconds", &BattleFeedback::hurtRumbleSeconds)
        .field("bossBlowRumble", &BattleFeedback::bossBlowRumble)
        .field("bossBlowRumbleSeconds", &BattleFeedback::bossBlowRumbleSeconds)
        .field("bossFallRumble", &BattleFeedback::bossFallRumble)
        .field("bossFallRumbleSeconds", &BattleFeedback::bossFallRumbleSeconds)
        .field("bossFallShake", &BattleFeedback::bossFallShake)
        .field("bossFallShakeSeconds", &BattleFeedback::bossFallShakeSeconds)
        .field("damageColor", &BattleFeedback::damageColor)
        .field("criticalColor", &BattleFeedback::criticalColor)
        .field("fighterColor", &BattleFeedback::fighterColor)
        .field("numberSize", &BattleFeedback::numberSize)
        .field("criticalSize", &BattleFeedback::criticalSize)
        .field("fanSeconds", &BattleFeedback::fanSeconds)
        .field("levelUpRing", &BattleFeedback::levelUpRing)
        .field("levelUpColor", &BattleFeedback::levelUpColor)
        .field("levelUpBanner", &BattleFeedback::levelUpBanner)
        .field("levelUpSeconds", &BattleFeedback::levelUpSeconds);
    r.add<BlowWeight>("BlowWeight")
        .field("heavyHold", &BlowWeight::heavyHold)
        .field("skillHold", &BlowWeight::skillHold)
        .field("bossBlowHold", &BlowWeight::bossBlowHold)
        .field("finisherPush", &BlowWeight::finisherPush)
        .field("skillPush", &BlowWeight::skillPush)
        .field("bossPushShare", &BlowWeight::bossPushShare)
        .field("pushSeconds", &BlowWeight::pushSeconds);
    r.add<EnemyCountUI>("EnemyCountUI")
        .field("countText", &EnemyCountUI::countText)
        .field("label", &EnemyCountUI::label);
}

}  // namespace game
