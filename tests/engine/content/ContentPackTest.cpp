#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/io/FileSystem.h"
#include "game/GameTypes.h"
#include "game/bots/BattleStateHash.h"
#include "game/bots/BotFixture.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

// The page takes its content from a pack that the build makes of the checked folder: it must hold
// everything a start reads from the folder, play the same battles, and fail plainly when damaged.
namespace {

using nlohmann::json;

const std::string kContent = LF_CONTENT_DIR;

std::unique_ptr<engine::Engine> gameEngine() {
    auto eng = testsupport::bareEngine();
    game::registerGameTypes(eng->registry());
    return eng;
}

const std::vector<uint8_t>& shippedPack() {
    static const std::vector<uint8_t> pack = [] {
        auto eng = gameEngine();
        EXPECT_TRUE(eng->loadContent(kContent).empty());
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(eng->content().pack(bytes, error)) << error;
        return bytes;
    }();
    return pack;
}

std::string problemsOf(const std::vector<engine::ContentError>& problems) {
    std::string all;
    for (auto& p : problems) all += p.text() + "\n";
    return all;
}

std::string stemOf(const std::string& rel) {
    return rel.substr(0, rel.rfind('.'));
}

TEST(ContentPackTest, HoldsWhatTheFolderHoldsAndPassesTheWholeCheck) {
    auto folder = gameEngine();
    ASSERT_TRUE(folder->loadContent(kContent).empty());
    auto packed = gameEngine();
    // Every scene and template is built from the pack to check it, as after the page's first frame.
    ASSERT_EQ(problemsOf(packed->loadContent(kContent, &shippedPack())), "");
    const engine::Content& a = folder->content();
    const engine::Content& b = packed->content();

    EXPECT_EQ(a.settings(), b.settings());
    EXPECT_EQ(a.sceneOrder(), b.sceneOrder());
    EXPECT_EQ(a.sortingLayers(), b.sortingLayers());
    for (const char* ext : {".svg", ".png"})
        for (const auto& rel : engine::fs::listFiles(kContent + "/sprites", ext)) {
            SCOPED_TRACE(rel);
            const auto *sa = a.sprite(stemOf(rel)), *sb = b.sprite(stemOf(rel));
            ASSERT_TRUE(sa && sb);
            EXPECT_EQ(sa->path, sb->path);
            EXPECT_EQ(sa->nativeSize.x, sb->nativeSize.x);
            EXPECT_EQ(sa->nativeSize.y, sb->nativeSize.y);
        }
    auto& clipsA = folder->content().clips();
    auto& clipsB = packed->content().clips();
    ASSERT_EQ(clipsA.size(), clipsB.size());
    for (auto& [name, clip] : clipsA) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clipsB.count(name));
        EXPECT_EQ(clip.recipe, clipsB.at(name).recipe);
        EXPECT_EQ(clip.loop, clipsB.at(name).loop);
    }
    for (const auto& rel : engine::fs::listFiles(kContent + "/data", ".json")) {
        ASSERT_TRUE(b.data(stemOf(rel)));
        EXPECT_EQ(*a.data(stemOf(rel)), *b.data(stemOf(rel))) << rel;
    }
    for (const auto& rel : engine::fs::listFiles(kContent + "/scenes", ".json")) {
        ASSERT_TRUE(b.scene(stemOf(rel)));
        EXPECT_EQ(*a.scene(stemOf(rel)), *b.scene(stemOf(rel))) << rel;
    }
    ASSERT_EQ(a.templateNames(), b.templateNames());
    for (const auto& name : a.templateNames())
        EXPECT_EQ(*a.objectTemplate(name), *b.objectTemplate(name)) << name;
    for (const auto& rel : engine::fs::listFiles(kContent + "/animations", ".json")) {
        SCOPED_TRACE(rel);
        const auto *ca = a.controller(stemOf(rel)), *cb = b.controller(stemOf(rel));
        ASSERT_TRUE(ca && cb);
        EXPECT_EQ(ca->parameters, cb->parameters);
        EXPECT_EQ(ca->clips.size(), cb->clips.size());
        EXPECT_EQ(ca->states.size(), cb->states.size());
        EXPECT_EQ(ca->transitions.size(), cb->transitions.size());
        EXPECT_EQ(ca->entry, cb->entry);
    }
    EXPECT_EQ(b.controller("NoSuchController"), nullptr);
}

// The same seed plays the same battle from the pack as from the folder (a boss level: bullets,
// skills, pools and the bot's choices all in play). One engine at a time, as in a process.
struct Played {
    int outcome = 0;
    uint64_t hash = 0;
    float seconds = 0;
};
Played playLevelFive(const std::string& contentPack) {
    bottest::BotBattle battle(11, contentPack);
    EXPECT_TRUE(battle.ok()) << battle.error();
    if (!battle.ok()) return {};
    battle.open(5);
    Played p;
    p.outcome = battle.play(40);
    p.hash = game::battleStateHash(battle.engine());
    p.seconds = battle.gameSeconds();
    return p;
}

TEST(ContentPackTest, PlaysTheSameBattleAsTheFolder) {
    testsupport::TempDir dir;
    dir.write("content.pack", std::string(shippedPack().begin(), shippedPack().end()));
    const Played fromFolder = playLevelFive("");
    const Played fromPack = playLevelFive(dir.file("content.pack"));
    EXPECT_EQ(fromFolder.outcome, fromPack.outcome);
    EXPECT_EQ(fromFolder.hash, fromPack.hash);
    EXPECT_EQ(fromFolder.seconds, fromPack.seconds);
    EXPECT_GT(fromPack.seconds, 5.f);
}

TEST(ContentPackTest, ADamagedPackIsBrokenContentNotACrash) {
    const std::vector<uint8_t>& good = shippedPack();
    json doc = json::from_cbor(good);
    doc["animations"]["Player"] = json::binary({0xff, 0x00, 0x13});
    const std::vector<uint8_t> badController = json::to_cbor(doc);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", {}, "content.pack: damaged"},
        {"cut in half", {good.begin(), good.begin() + good.size() / 2}, "content.pack: damaged"},
        {"another layout", json::to_cbor(json{{"format", 99}}), "not a content pack of this build"},
        {"not an object", json::to_cbor(json::array({1, 2})), "not a content pack of this build"},
        // Found by the check that builds every scene and template (after the page's first frame).
        {"one controller damaged", badController, "no animation controller named \"Player\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto eng = gameEngine();
        const std::string all = problemsOf(eng->loadContent(kContent, &c.bytes));
        EXPECT_NE(all.find(c.says), std::string::npos) << all;
    }
    // The app's start reports it as broken content too, rather than reading the folder instead.
    testsupport::TempDir dir;
    dir.write("content.pack", "not a pack");
    app::EngineSetup setup;
    setup.contentDir = kContent;
    setup.contentPack = dir.file("content.pack");
    std::string error;
    EXPECT_FALSE(app::makeEngine(setup, error));
    EXPECT_NE(error.find("content.pack: damaged"), std::string::npos) << error;
}

}  // namespace
