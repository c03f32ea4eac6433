#pragma once

#include "engine/content/Assets.h"
#include "game/enemies/Boss_Controller.h"

namespace game {

/// The boss of level 35, with three kinds of bullet: "Skill 1" throws where it faces, "Skill 2"
/// and AddBullet throw towards the side of the lane it stands on.
class Boss35 final : public Boss_Controller {
public:
    engine::TemplateRef bulletPrefab1;
    engine::TemplateRef bulletPrefab2;
    engine::TemplateRef bulletPrefab3;

    void AddBulletSkill1();
    void AddBulletSkill2();
    void AddBullet();
};

}  // namespace game
