#pragma once

#include "engine/content/Assets.h"
#include "game/enemies/Boss_Controller.h"

namespace game {

/// The boss of level 40: its "Skill 1" throws one bullet.
class Boss40 final : public Boss_Controller {
public:
    engine::TemplateRef bulletPrefab;

    void AddBulletSkill1();
};

}  // namespace game
