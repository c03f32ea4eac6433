#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Registry.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "game/core/GameSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManager.h"
#include "support/TestGame.h"

namespace {

using game::GameSettings;
using game::PlayerData;

// A save is read by its keys' names: a key renamed, or a missing key read as something else, and
// every old save loses what it held. This table is the save format, letter for letter.
struct SavedKey {
    const char* name;
    int missing;  ///< what a save without the key reads as
    int stored;   ///< a value an old save may hold, read back as it is
    /// How the game reads it; null for a key read only inside its screen (the default is that
    /// screen's test's business, the name is pinned here).
    std::function<int(engine::Engine&, PlayerData&)> read;
};

const SavedKey kSave[] = {
    {"TotalGem", 20, 345, [](auto&, PlayerData& d) { return d.GetTotalGem(); }},
    {"BaseDamageLevel", 1, 5, [](auto&, PlayerData& d) { return d.GetBaseDamageLevel(); }},
    {"BaseDefLevel", 1, 4, [](auto&, PlayerData& d) { return d.GetBaseDefLevel(); }},
    {"BaseHealthLevel", 1, 6, [](auto&, PlayerData& d) { return d.GetBaseHealthLevel(); }},
    {"BaseCritDamageLevel", 1, 3, [](auto&, PlayerData& d) { return d.GetBaseCritDamageLevel(); }},
    {"SkillLevel_1", 1, 10, [](auto&, PlayerData& d) { return d.GetSkillLevel(1); }},
    {"SkillLevel_2", 1, 11, [](auto&, PlayerData& d) { return d.GetSkillLevel(2); }},
    {"SkillLevel_3", 1, 12, [](auto&, PlayerData& d) { return d.GetSkillLevel(3); }},
    {"SkillLevel_4", 1, 13, [](auto&, PlayerData& d) { return d.GetSkillLevel(4); }},
    {"SkillLevel_5", 1, 14, [](auto&, PlayerData& d) { return d.GetSkillLevel(5); }},
    {"PlayerLevel", 1, 8, [](auto&, PlayerData& d) { return d.GetExpLevel(); }},
    {"PlayerExp", 0, 40, [](auto&, PlayerData& d) { return d.GetExp(); }},
    {"EnemyKilled", 0, 1234, [](auto&, PlayerData& d) { return d.GetEnemyKilled(); }},
    {"CampaignLevel", 1, 17, [](auto&, PlayerData& d) { return d.GetMaxCampaignLevel(); }},
    {"MUTE", 0, 1,
     [](engine::Engine& e, auto&) {
         game::SoundManager::ApplyMute(e);
         return e.audio().muted() ? 1 : 0;
     }},
    {"MusicVolume", 70, 35, [](engine::Engine& e, auto&) { return GameSettings::musicVolume(e); }},
    {"EffectsVolume", 100, 55,
     [](engine::Engine& e, auto&) { return GameSettings::effectsVolume(e); }},
    {"FullScreen", 0, 1,
     [](engine::Engine& e, auto&) { return GameSettings::fullScreen(e) ? 1 : 0; }},
    {"ReduceMotion", 0, 1,
     [](engine::Engine& e, auto&) { return GameSettings::reduceMotion(e) ? 1 : 0; }},
    {"LeftHanded", 0, 1,
     [](engine::Engine& e, auto&) { return GameSettings::leftHanded(e) ? 1 : 0; }},
    {"Vibration", 1, 0,
     [](engine::Engine& e, auto&) { return GameSettings::vibration(e) ? 1 : 0; }},
    {"RateGame", 0, 1, nullptr},
    {"BOSS_LV", 0, 4, nullptr},
};

TEST(SaveKeys, EveryKeyReadsBackByItsNameAndAMissingOneAsItWasAlways) {
    for (const SavedKey& k : kSave) {
        if (!k.read) continue;
        SCOPED_TRACE(k.name);
        auto eng = testsupport::bareEngine();
        game::registerGameTypes(eng->registry());
        auto& data = eng->createObject("Data").addComponent<PlayerData>();
        EXPECT_EQ(k.read(*eng, data), k.missing);
        eng->prefs().setInt(engine::PrefKey(std::string_view(k.name)), k.stored);
        EXPECT_EQ(k.read(*eng, data), k.stored);
    }
}

// A key that the game's types declare but the table above does not hold is a key whose name and
// default nobody has pinned: a new key gets its row, a renamed one is a broken save.
TEST(SaveKeys, TheTableHoldsEveryKeyTheGameKeeps) {
    auto eng = testsupport::bareEngine();
    game::registerGameTypes(eng->registry());
    int declared = 0;
    for (const std::string& type : eng->registry().typeNames()) {
        const engine::TypeInfo* info = eng->registry().find(type);
        ASSERT_NE(info, nullptr) << type;
        for (engine::PrefKey key : info->names.keys) {
            ++declared;
            bool pinned = false;
            for (const SavedKey& k : kSave) pinned = pinned || key == std::string_view(k.name);
            EXPECT_TRUE(pinned) << type << " keeps \"" << key << "\", which the table lacks";
        }
    }
    EXPECT_GT(declared, 0);
}

}  // namespace
