#pragma once

#include "engine/content/Assets.h"
#include "game/enemies/Boss_Controller.h"

namespace game {

/// The boss of level 45: its "Skill 1" throws one bullet.
class Boss45 final : public Boss_Controller {
public:
    engine::TemplateRef bulletPrefab;

    void AddBulletSkill1();
};

}  // namespace game
