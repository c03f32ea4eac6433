#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/Registry.h"
#include "game/GameTypes.h"
#include "game/core/ContentNames.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every component type named by a scene or template of the content.
std::string placedTypes(const std::string& dir) {
    std::string all;
    for (const char* folder : {"scenes", "templates"})
        for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(dir) / folder))
            all += readAll(f.path());
    return all;
}

// Every name a game type declares resolves in the shipped content. Pools, tags and scenes are
// checked for each type; the animator parameters are checked on each object that carries the
// type as the content loads, so each declaring type must be placed somewhere.
TEST(NamesResolveTest, EveryDeclaredNameResolvesInTheShippedContent) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    const engine::Content& content = game.engine().content();
    const engine::Registry& registry = game.engine().registry();
    const std::string placed = placedTypes(LF_CONTENT_DIR);
    int declaring = 0;
    for (const std::string& name : registry.typeNames()) {
        const engine::TypeInfo* type = registry.find(name);
        if (!type->declaresNames() || !type->create) continue;
        ++declaring;
        // Placed itself, or as a type derived from it (a boss of the bosses' base).
        bool isPlaced = false;
        for (const std::string& other : registry.typeNames())
            if (registry.find(other)->isA(type) &&
                placed.find("\"type\": \"" + other + "\"") != std::string::npos)
                isPlaced = true;
        EXPECT_TRUE(isPlaced) << name << " declares names but no content places it";
        const engine::DeclaredNames& n = type->names;
        for (auto p : n.pools) EXPECT_TRUE(content.hasPool(p.view())) << name << ": pool " << p;
        for (auto t : n.tags) EXPECT_TRUE(content.hasTag(t.view())) << name << ": tag " << t;
        for (auto s : n.scenes) EXPECT_TRUE(content.hasScene(s.view())) << name << ": scene " << s;
    }
    EXPECT_GT(declaring, 20);

    // Names used outside components: the session, the bots and the tools.
    for (engine::SceneName s :
         {game::scenes::Boot, game::scenes::Home, game::scenes::Level, game::scenes::Play,
          game::scenes::Map, game::scenes::BossChallenge, game::scenes::PlayBoss})
        EXPECT_TRUE(content.hasScene(s.view())) << s;
    for (engine::PoolName p :
         {game::pools::Gem, game::pools::EnemiesMelees, game::pools::EnemiesGuns, game::pools::Boss,
          game::pools::PlayerBullet, game::pools::EnemyBullet, game::pools::BossBullet})
        EXPECT_TRUE(content.hasPool(p.view())) << p;
}

struct Edit {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* expect;  ///< part of the error: its file and what did not resolve
};

// A designer renames something the code relies on: the game refuses the content, naming the
// component's file and place.
const Edit kEdits[] = {
    {"fighter trigger", "animations/Player.json", "\"Jum\"", "\"Jump\"",
     "PlayerController sets animator parameter \"Jum\""},
    {"enemy trigger", "animations/EnemyMeleeThug.json", "\"E_Hurt\"", "\"E_Hit\"",
     "MeleeEnemyController sets animator parameter \"E_Hurt\""},
    {"pool", "settings.json", "\"EnemiesGuns\"", "\"EnemyGuns\"", "uses pool \"EnemiesGuns\""},
    {"tag", "settings.json", "\"End_Suriken\"", "\"End_Shuriken\"",
     "looks for tag \"End_Suriken\""},
    {"scene", "settings.json", "\"Map\"", "\"WorldMap\"", "loads scene \"Map\""},
};

TEST(NamesResolveTest, ARenamedNameInTheContentIsReportedBeforeTheFirstFrame) {
    for (const Edit& e : kEdits) {
        testsupport::TempDir dir;
        std::filesystem::copy(LF_CONTENT_DIR, dir.file("content"),
                              std::filesystem::copy_options::recursive);
        const std::string path = dir.file(std::string("content/") + e.file);
        std::string text = readAll(path);
        size_t at = text.find(e.from);
        ASSERT_NE(at, std::string::npos) << e.name;
        for (; at != std::string::npos; at = text.find(e.from, at))
            text.replace(at, std::string(e.from).size(), e.to);
        std::ofstream(path, std::ios::binary) << text;
        if (std::string(e.to) == "\"WorldMap\"")
            std::filesystem::rename(dir.file("content/scenes/Map.json"),
                                    dir.file("content/scenes/WorldMap.json"));

        testsupport::TestGame game(dir.file("content"));
        ASSERT_FALSE(game.ok()) << e.name;
        EXPECT_NE(game.error().find(e.expect), std::string::npos) << e.name << ":\n"
                                                                  << game.error();
        EXPECT_NE(game.error().find(".json at /"), std::string::npos) << e.name << ":\n"
                                                                      << game.error();
    }
}

}  // namespace
