#pragma once

#include "engine/content/Assets.h"
#include "game/enemies/Boss_Controller.h"

namespace game {

/// The boss of level 5: its "Skill 2" throws one bullet.
class Boss5 final : public Boss_Controller {
public:
    engine::TemplateRef bulletPrefab;

    void AddBulletSkill2();
};

}  // namespace game
