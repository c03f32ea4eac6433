/*
 * Ends the stage intro by firing the Animator trigger and then telling the battle controller;
 * either step is skipped if its target is absent.
 */
#include "game/battle/Set_Begin_Stage.h"

#include "game/battle/GameController.h"
#include "game/core/ContentNames.h"

namespace game {

void Set_Begin_Stage::Awake() {
    ani_Begin_Stage = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
}

void Set_Begin_Stage::Set_Ready_Stage() {
    if (engine::Animator* a = ani_Begin_Stage.get()) a->setTrigger(stage_anim::Action);
    if (GameController* gc = GameController::instance.get()) gc->apply(BattleEvent::IntroEnded);
}

}  // namespace game
