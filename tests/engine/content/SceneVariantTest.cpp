/*
 * Checks how a scene that names another as its base is resolved into a full scene. Each test puts
 * the base and one or more variants into a map, has resolveSceneVariants rewrite that map in
 * place, then looks at the resulting JSON or at the errors. A good variant is replaced by the base
 * with its changes applied, while a faulty one is reported and taken out of the map. The base must
 * come through either way.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneVariant.h"

namespace engine {
namespace {

using nlohmann::json;

// The tests index into this layout: roots 0 to 2 are Controller, Canvas and Fighter, and Panel
// holds Next, then Rate. Fighter is a placed template, so its overrides go under "fields".
const json kBase = json::parse(R"({"objects": [
  {"name": "Controller", "components": [{"type": "Battle", "level": 1, "title": "Level"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "active": false, "children": [
      {"name": "Next", "components": [{"type": "Button", "onClick": [{"target": "Controller", "op": "Map"}]}]},
      {"name": "Rate", "components": [{"type": "Button"}]}]}]},
  {"template": "Hero", "name": "Fighter", "fields": {"Stats": {"speed": 3}}}]})");

// Returns a new map holding a copy of the base, so resolving cannot alter kBase, which is later
// compared with the result.
std::map<std::string, json> scenesWith(const std::string& variant) {
    return {{"Play", kBase}, {"Play_Boss", json::parse(variant)}};
}

TEST(SceneVariant, TheBaseWithItsOverridesRemovalsAndAddedObjects) {
    auto scenes = scenesWith(R"({"basedOn": "Play",
      "remove": ["Canvas/Panel/Rate"],
      "overrides": {
        "Controller": {"fields": {"Battle": {"level": 5}}},
        "Canvas/Panel": {"active": true, "position": [0, 10],
                         "addChildren": [{"name": "Prize", "components": []}]},
        "Canvas/Panel/Next": {"fields": {"Button": {"onClick": [{"target": "Challenge", "op": "Back"}]}}},
        "Fighter": {"fields": {"Stats": {"power": 2}}}},
      "objects": [{"name": "Challenge", "components": [{"type": "Boss"}]}]})");
    std::vector<ContentError> errors;
    resolveSceneVariants(scenes, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    const json& s = scenes.at("Play_Boss");
    const json& roots = s["objects"];
    // Three roots from the base, plus Challenge added at the end.
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0]["components"][0]["level"], 5);
    EXPECT_EQ(roots[0]["components"][0]["title"], "Level") << "fields not named stay";
    const json& panel = roots[1]["children"][0];
    EXPECT_EQ(panel["active"], true);
    EXPECT_EQ(panel["position"], json::parse("[0, 10]"));
    // Next and Rate, less the removed Rate, plus the added Prize: two children, with Prize last.
    ASSERT_EQ(panel["children"].size(), 2u);
    // The override's list takes the place of the base's, so the first entry is Back and no longer
    // Map.
    EXPECT_EQ(panel["children"][0]["components"][0]["onClick"][0]["op"], "Back");
    EXPECT_EQ(panel["children"][1]["name"], "Prize");
    // Template fields merge one by one: speed comes from the base and power from the variant.
    EXPECT_EQ(roots[2]["fields"]["Stats"], json::parse(R"({"speed": 3, "power": 2})"));
    EXPECT_EQ(roots[3]["name"], "Challenge");
    EXPECT_EQ(scenes.at("Play"), kBase) << "the base is untouched";
}

TEST(SceneVariant, AVariantMayBuildOnAVariant) {
    auto scenes = scenesWith(
        R"({"basedOn": "Play", "overrides": {"Controller": {"fields": {"Battle": {"level": 5}}}}})");
    // Sets only a tag, so the level of 5 checked below can come only through Play_Boss, which must
    // itself be resolved first.
    scenes["Play_Night"] =
        json::parse(R"({"basedOn": "Play_Boss", "overrides": {"Controller": {"tag": "Night"}}})");
    std::vector<ContentError> errors;
    resolveSceneVariants(scenes, errors);
    ASSERT_TRUE(errors.empty()) << errors[0].text();
    EXPECT_EQ(scenes.at("Play_Night")["objects"][0]["components"][0]["level"], 5);
    EXPECT_EQ(scenes.at("Play_Night")["objects"][0]["tag"], "Night");
}

// Every row is loaded as Play_Boss, so a row based on "Play_Boss" is based on itself, the shortest
// possible circle.
TEST(SceneVariant, ProblemsNameTheVariantsFileAndPlaceAndDropIt) {
    struct Case {
        const char* variant;
        const char* where;
        const char* message;
    };
    // Override places use the object path as written, slashes included, while entries of "remove"
    // are named by index: /remove/0 is the first.
    const Case cases[] = {
        {R"({"basedOn": "Nowhere"})", "/basedOn", "no scene named \"Nowhere\""},
        {R"({"basedOn": "Play_Boss"})", "/basedOn", "in a circle"},
        {R"({"basedOn": "Play", "overrides": {"Canvas/Panel/Skip": {"active": false}}})",
         "/overrides/Canvas/Panel/Skip", "no object \"Skip\""},
        {R"({"basedOn": "Play", "overrides": {"Controller": {"fields": {"Sound": {"on": true}}}}})",
         "/overrides/Controller/fields/Sound", "has no Sound component"},
        {R"({"basedOn": "Play", "overrides": {"Fighter/Body": {"active": false}}})",
         "/overrides/Fighter/Body", "placed template"},
        {R"({"basedOn": "Play", "overrides": {"Controller": {"components": []}}})",
         "/overrides/Controller/components", "an override changes"},
        {R"({"basedOn": "Play", "remove": ["Canvas/Gone"]})", "/remove/0", "no object \"Gone\""},
        {R"({"basedOn": "Play", "objects": {}})", "/objects", "a list of objects"},
        {R"({"basedOn": "Play", "extra": 1})", "/extra", "a variant scene has"},
    };
    for (const Case& c : cases) {
        // Adds the variant's text to any failure, as all rows share one test.
        SCOPED_TRACE(c.variant);
        auto scenes = scenesWith(c.variant);
        std::vector<ContentError> errors;
        resolveSceneVariants(scenes, errors);
        // Returns from the whole test on failure, because errors[0] is read next; later rows are
        // then not run.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].file, "scenes/Play_Boss.json");
        // The place must match exactly, while the message need only contain the expected words.
        EXPECT_EQ(errors[0].where, c.where);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
        // A variant with an error must not stay behind half resolved, and its fault must not take
        // the base with it.
        EXPECT_EQ(scenes.count("Play_Boss"), 0u);
        EXPECT_EQ(scenes.count("Play"), 1u);
    }
}

}  // namespace
}  // namespace engine
