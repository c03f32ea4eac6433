/*
 * Tells the engine's registry which component types the game core offers and how they are
 * addressed by name. Each entry ties a type name to a C++ class and chains onto it the fields, the
 * operations, the preference keys and scenes the type uses and its execution order. The strings
 * are separate from the C++ names: renaming a member does not change them, while changing a string
 * changes the name content has to use.
 */
#include "game/core/CoreTypes.h"

#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "game/core/Camera_Music.h"
#include "game/core/ContentNames.h"
#include "game/core/EventManager.h"
#include "game/core/PanelCloser.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveNotice.h"
#include "game/core/SceneLink.h"
#include "game/core/SoundManager.h"

namespace game {

void registerCoreTypes(engine::Registry& r) {
    r.add<EventManager>("EventManager");
    // The list holds the progress keys with fixed names. Skill levels are stored too, but under
    // keys that PlayerData::SkillKey builds from an id at run time.
    r.add<PlayerData>("PlayerData")
        .keeps({keys::TotalGem, keys::BaseDamageLevel, keys::BaseDefLevel, keys::BaseHealthLevel,
                keys::BaseCritDamageLevel, keys::PlayerLevel, keys::PlayerExp, keys::EnemyKilled,
                keys::CampaignLevel})
        .executionOrder(-100);
    // The volumes and full screen are declared here although GameSettings writes them: that class
    // is a set of static functions, not a component, so it cannot have an entry of its own.
    r.add<SoundManager>("SoundManager")
        .loads({scenes::Home})
        .keeps({keys::Mute, keys::MusicVolume, keys::EffectsVolume, keys::FullScreen})
        .executionOrder(-90)
        .field("source", &SoundManager::source)
        .field("soundWin", &SoundManager::soundWin)
        .field("soundPickupGold", &SoundManager::soundPickupGold)
        .field("soundDeath", &SoundManager::soundDeath)
        .field("soundPunchMain", &SoundManager::soundPunchMain)
        .field("soundSwordMain", &SoundManager::soundSwordMain)
        .field("soundSkill1Main", &SoundManager::soundSkill1Main)
        .field("soundSkill2Main", &SoundManager::soundSkill2Main)
        .field("soundSkill3Main", &SoundManager::soundSkill3Main)
        .field("soundSkill4Main", &SoundManager::soundSkill4Main)
        .field("soundInappSuccess", &SoundManager::soundInappSuccess)
        .op("LoadSceneHome", &SoundManager::LoadSceneHome);
    r.add<Camera_Music>("Camera_Music")
        .keeps({keys::Mute})
        .field("spriteNomar", &Camera_Music::spriteNomar)
        .field("spriteMute", &Camera_Music::spriteMute)
        .field("musicImage", &Camera_Music::musicImage)
        .op("OnMusic", &Camera_Music::OnMusic);
    r.add<SceneLink>("SceneLink")
        .field("scene", &SceneLink::scene)
        .op("Load", &SceneLink::Load)
        .validate([](SceneLink& s, engine::LoadContext& ctx, const std::string& where) {
            // The scene name is data of the single link, so a fixed loads() list cannot cover it
            // and each link is checked by itself. A bad name in a link at "x" is reported at
            // "x/scene".
            if (!ctx.content().scene(s.scene))
                ctx.error(where + "/scene", "no scene named \"" + s.scene + "\"");
        });
    r.add<PanelCloser>("PanelCloser").op("Close", &PanelCloser::Close);
    r.add<SaveNotice>("SaveNotice")
        .field("plate", &SaveNotice::plate)
        .field("headline", &SaveNotice::headline)
        .field("detail", &SaveNotice::detail)
        .field("hides", &SaveNotice::hides)
        .field("headlineText", &SaveNotice::headlineText)
        .field("readOnly", &SaveNotice::readOnly)
        .field("diskFull", &SaveNotice::diskFull)
        .field("inUse", &SaveNotice::inUse)
        .field("newerVersion", &SaveNotice::newerVersion)
        .field("writeFailed", &SaveNotice::writeFailed)
        .field("refusedHeadline", &SaveNotice::refusedHeadline)
        .field("refusedReason", &SaveNotice::refusedReason)
        .field("refusedSeconds", &SaveNotice::refusedSeconds);
    // Needs no fields, as it looks up the button on its own object.
    r.add<SaveGuard>("SaveGuard");
}

}  // namespace game
