#pragma once

#include "engine/content/Assets.h"
#include "game/enemies/Boss_Controller.h"

namespace game {

/// The boss of level 50: its "Skill 2" throws one bullet.
class Boss50 final : public Boss_Controller {
public:
    engine::TemplateRef bulletPrefab;

    void AddBulletSkill2();
};

}  // namespace game
