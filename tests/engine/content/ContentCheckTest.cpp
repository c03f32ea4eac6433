#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/GameTypes.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

struct BrokenCase {
    const char* name;
    const char* file;  ///< written into a small, otherwise valid content folder
    const char* text;
    const char* where;     ///< the file and place the error must name
    const char* message;   ///< part of what it must say
};

constexpr const char* kGoodScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})";

const BrokenCase kCases[] = {
    {"unknown type", "scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "scenes/S.json at /objects/0/components/0/type", "unknown component type \"Nope\""},
    {"unknown field", "scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Text", "txt": "x"}]}]})",
     "scenes/S.json at /objects/0/components/0/txt", "has no field \"txt\""},
    {"wrong value type", "scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}]})",
     "scenes/S.json at /objects/0/components/0/fontSize", "expected a number"},
    {"dangling reference", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "GemValueUI", "txtValue": "Canvas/Missing"}]}]})",
     "scenes/S.json at /objects/0/components/0/txtValue", "no object at path \"Canvas/Missing\""},
    {"button names a missing operation", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "op": "Fly"}]}]}]})",
     "scenes/S.json at /objects/0/components/0/onClick/0/op", "offers the operation \"Fly\""},
    {"unknown scene name", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "SceneLink", "scene": "Nowhere"}]}]})",
     "scenes/S.json at /objects/0/components/0/scene", "no scene named \"Nowhere\""},
    {"missing art", "scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "ui/none"}]}]})",
     "scenes/S.json at /objects/0/components/0/sprite", "no sprite named \"ui/none\""},
    {"missing sound", "scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "boom"}]}]})",
     "scenes/S.json at /objects/0/components/0/clip", "no sound named \"boom\""},
    {"unknown template", "scenes/S.json", R"({"objects": [{"template": "Ghost"}]})", "scenes/S.json at /objects/0/template",
     "no template named \"Ghost\""},
    {"animation event without a taker", "templates/T.json",
     R"({"components": [{"type": "Animator", "controller": "C"}]})", "templates/T.json", "calls \"Hop\""},
    {"bad sorting layer", "templates/T.json", R"({"components": [{"type": "SpriteRenderer", "sortingLayer": "Sky"}]})",
     "templates/T.json at /components/0/sortingLayer", "no sorting layer named \"Sky\""},
    {"invalid JSON", "scenes/S.json", R"({"objects": [ )", "scenes/S.json at byte", "invalid JSON"},
    {"bad sound recipe", "sounds/beep.json", R"({"duration": 0.1, "layers": [{"wave": "sqare", "freq": 440}]})",
     "sounds/beep.json", "unknown wave"},
    {"scene in the build order without a file", "settings.json", R"({"scenes": ["S", "Lost"]})", "settings.json at /scenes",
     "scene \"Lost\" has no file"},
    {"missing backdrop for the bars", "settings.json", R"({"scenes": ["S"], "letterbox": "ui/none"})",
     "settings.json at /letterbox", "no sprite named \"ui/none\""},
    {"unknown gamepad button", "scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Button", "pad": "Z"}]}]})",
     "scenes/S.json at /objects/0/components/0/pad", "no gamepad button \"Z\""},
    {"unknown anchor edge", "scenes/S.json", R"({"objects": [{"name": "A", "components": [{"type": "Anchor", "edge": "middle"}]}]})",
     "scenes/S.json at /objects/0/components/0/edge", "edge is one of"},
};

class ContentCheckTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(ContentCheckTest, NamesTheFileThePlaceAndTheProblem) {
    const BrokenCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::writeSettings(dir, R"(["S"])");
    dir.write("scenes/S.json", kGoodScene);
    dir.write("animations/C.json", R"({"clips": {"a": {"length": 1, "events": [[0.5, "Hop"]]}}, "states": {"A": "a"}})");
    dir.write(c.file, c.text);
    auto eng = testsupport::bareEngine();
    game::registerGameTypes(eng->registry());
    auto errors = eng->loadContent(dir.path());
    ASSERT_FALSE(errors.empty()) << c.name;
    bool found = false;
    for (auto& e : errors)
        if (e.text().find(c.where) != std::string::npos && e.text().find(c.message) != std::string::npos) found = true;
    EXPECT_TRUE(found) << c.name << ": got " << errors.front().text();
}

INSTANTIATE_TEST_SUITE_P(Broken, ContentCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (auto& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(ShippedContentTest, LoadsWithoutASingleProblem) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
}

}  // namespace
