/*
 * Feeds the content loader small folders that each hold one mistake and checks that the reported
 * error names the file, the place in it and the problem. A table of cases drives one parameterised
 * test: it writes a good baseline into a temporary folder, lays the case's broken file over it,
 * loads the folder and searches the errors. Oversized inputs are generated by helpers into
 * constants that the table points into, so those constants come before it. Two further tests cover
 * the check that runs after the first scene has loaded, and the game's own content, which must
 * load without an error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/Engine.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Random.h"
#include "engine/core/Workers.h"
#include "engine/prefs/PrefStore.h"
#include "game/GameTypes.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

// One row of the table: a broken file and the two pieces of text that a single error must contain.
// It owns no text, so whatever its pointers and view refer to must outlive the tests.
struct BrokenCase {
    const char* name;
    const char* file;  ///< written into a small, otherwise valid content folder
    // A view rather than a C string because the cut font is binary: the view keeps its length,
    // where a pointer would end at the first zero byte.
    std::string_view text;
    const char* where;                ///< the file and place the error must name
    const char* message;              ///< part of what it must say
    const char* otherFile = nullptr;  ///< one more file it needs (a data table it reads)
    // Must be set whenever otherFile is, as the test looks only at otherFile before writing both.
    const char* otherText = nullptr;
};

// The valid scene that stands in for S, so that a case about a template, sprite, sound or font has
// no scene error of its own making.
constexpr const char* kGoodScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}]}]})";

// Objects each holding the next, `levels` deep.
std::string nestedScene(int levels) {
    // Both halves grow in step, so the brackets balance at any depth and nesting is the only thing
    // wrong with the result. The innermost object has an empty children list.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + close + "]}";
}

// The separator goes before every entry but the first, which keeps the list valid JSON, so the
// count is what the loader has to object to.
std::string crowdedTemplate(int components) {
    std::string list;
    for (int i = 0; i < components; ++i) list += std::string(i ? ", " : "") + R"({"type": "Text"})";
    return R"({"components": [)" + list + "]}";
}

// The opening move counts as the first point and the loop adds points - 1 lines, so the path holds
// exactly the number asked for. The remainders keep x below 64 and y below 32, inside the drawing:
// point 70 lands at 6, 6.
std::string detailedSvg(int points) {
    std::string d = "M0 0";
    for (int i = 1; i < points; ++i)
        d += " L" + std::to_string(i % 64) + " " + std::to_string(i % 32);
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32"><path d=")" + d +
           R"("/></svg>)";
}

// The shipped bold face cut to its first half.
std::string cutFont() {
    // Opened as binary so that the bytes arrive unchanged on platforms that translate line ends.
    std::ifstream in(std::string(LF_CONTENT_DIR) + "/fonts/bold.ttf", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The start of the font stays intact and only what lies in the second half is gone, so the
    // fault is data that runs past the end, not an unknown format. An unreadable file gives an
    // empty string here, not an exception.
    return bytes.substr(0, bytes.size() / 2);
}

// This constant and the four after it are initialised in order of definition, before kCases, which
// keeps views of them or pointers from c_str(). Moving one below the table would leave its row
// reading a string not yet built.
const std::string kCutFont = cutFont();
// Each level opens an object and an array, so 70 levels make 142 nested containers with the outer
// pair. That is under the JSON limit of 256 and over the limit of 64 for children, so the second
// one answers.
const std::string kDeepScene = nestedScene(70);
// About 60000 containers deep, far beyond 256, so the JSON limit must stop it before any object is
// looked at.
const std::string kVeryDeepScene = nestedScene(30000);
// One more than the 64 components allowed, to test the edge of the limit.
const std::string kCrowdedTemplate = crowdedTemplate(65);
// One point over the limit of 20000.
const std::string kDetailedSvg = detailedSvg(20001);

// Places are exact, so editing a row's text can move its expected position. Bytes and columns
// count from 1: in the row with 1e999, byte 45 is the number's last digit; in the cut SVG, column
// 88 is one past its 87 characters. The value 4294967297 is 2^32 + 1, which cut to 32 bits would
// become a harmless-looking 1, so a loader that wrapped it would report nothing.
const BrokenCase kCases[] = {
    {"unknown type", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
     "scenes/S.json at /objects/0/components/0/type", "unknown component type \"Nope\""},
    {"unknown field", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Text", "txt": "x"}]}]})",
     "scenes/S.json at /objects/0/components/0/txt", "has no field \"txt\""},
    {"wrong value type", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": "big"}]}]})",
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
    {"missing art", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": "ui/none"}]}]})",
     "scenes/S.json at /objects/0/components/0/sprite", "no sprite named \"ui/none\""},
    {"missing sound", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "boom"}]}]})",
     "scenes/S.json at /objects/0/components/0/clip", "no sound named \"boom\""},
    {"unknown template", "scenes/S.json", R"({"objects": [{"template": "Ghost"}]})",
     "scenes/S.json at /objects/0/template", "no template named \"Ghost\""},
    {"animation event without a taker", "templates/T.json",
     R"({"components": [{"type": "Animator", "controller": "C"}]})", "templates/T.json",
     "calls \"Hop\""},
    {"bad sorting layer", "templates/T.json",
     R"({"components": [{"type": "SpriteRenderer", "sortingLayer": "Sky"}]})",
     "templates/T.json at /components/0/sortingLayer", "no sorting layer named \"Sky\""},
    {"invalid JSON", "scenes/S.json", R"({"objects": [ )", "scenes/S.json at byte", "invalid JSON"},
    {"bad sound recipe", "sounds/beep.json",
     R"({"duration": 0.1, "layers": [{"wave": "sqare", "freq": 440}]})", "sounds/beep.json",
     "unknown wave"},
    {"scene in the build order without a file", "settings.json", R"({"scenes": ["S", "Lost"]})",
     "settings.json at /scenes", "scene \"Lost\" has no file"},
    {"missing backdrop for the bars", "settings.json",
     R"({"scenes": ["S"], "letterbox": "ui/none"})", "settings.json at /letterbox",
     "no sprite named \"ui/none\""},
    {"unknown gamepad button", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Button", "pad": "Z"}]}]})",
     "scenes/S.json at /objects/0/components/0/pad", "no gamepad button \"Z\""},
    {"unknown anchor edge", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Anchor", "edge": "middle"}]}]})",
     "scenes/S.json at /objects/0/components/0/edge", "edge is one of"},
    {"number beyond a double", "scenes/S.json",
     R"({"objects": [{"name": "A", "position": [1e999, 0]}]})", "scenes/S.json at byte 45",
     "number overflow parsing '1e999'"},
    {"children nested too deep", "scenes/S.json", kDeepScene.c_str(),
     "scenes/S.json at /objects/0/children/0/children/0/",
     "children nest more than 64 levels deep"},
    {"JSON nested too deep", "scenes/S.json", kVeryDeepScene.c_str(), "scenes/S.json at byte ",
     "JSON nested deeper than 256 levels"},
    {"too many components", "templates/T.json", kCrowdedTemplate.c_str(),
     "templates/T.json at /components", "65 components on one object; at most 64"},
    {"sprite too detailed", "sprites/big.svg", kDetailedSvg, "sprites/big.svg",
     "its paths hold 20001 points; a sprite may have at most 20000"},
    {"NUL in a key", "scenes/S.json", R"({"objects": [{"name": "A", "comp\u0000onents": []}]})",
     "scenes/S.json at /objects/0/comp\\x00onents", "unknown object field \"comp\\x00onents\""},
    {"line break in a key", "scenes/S.json", R"({"objects": [{"name": "A", "a\nb": 1}]})",
     "scenes/S.json at /objects/0/a\\nb", "unknown object field \"a\\nb\""},
    // Numbers that would wrap or overflow where they land.
    {"integer beyond an int", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Canvas", "sortOrder": 4294967297}]}]})",
     "scenes/S.json at /objects/0/components/0/sortOrder",
     "expected a whole number from -2147483648 to 2147483647"},
    {"absurd position", "scenes/S.json", R"({"objects": [{"name": "A", "position": [1e308, 0]}]})",
     "scenes/S.json at /objects/0/position", "each from -1000000 to 1000000"},
    {"absurd float field", "scenes/S.json",
     R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": 1e38}]}]})",
     "scenes/S.json at /objects/0/components/0/fontSize",
     "expected a number from -1000000 to 1000000"},
    {"absurd key time", "animations/C.json",
     R"({"clips": {"a": {"length": 1, "tracks": {"": {"x": [[1e300, 0]]}}}}, "states": {"A": "a"}})",
     "animations/C.json at /clips/a/tracks//x/0", "a key is [time, value]"},
    // A data table's own mistake names the table, not the scene that reads it.
    {"data table integer beyond an int", "scenes/S.json",
     R"({"objects": [{"name": "G", "components": [{"type": "GameController", "levelConfigs": ["levels/0"]}]}]})",
     "data/levels.json at /worlds/0/levels/0/enemyMeleeHp",
     "(read by scenes/S.json at /objects/0/components/0/levelConfigs/0)", "data/levels.json",
     R"({"worlds": [{"levels": [{"totalMeleeEnemy": 4, "totalGunEnemy": 1, "enemyDamage": 1,
         "enemyMeleeHp": 4294967297, "enemyGunHp": 1, "bossDamage": 1, "bossSkillDamage": 1,
         "bossHp": 1}]}]})"},
    // Art and faces the game would draw as nothing.
    {"cut SVG", "sprites/cut.svg",
     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g><path d="M0 0 L5 5"/>)",
     "sprites/cut.svg at line 1, column 88", "the file ends inside <g>"},
    {"SVG that is no XML", "sprites/junk.svg",
     "<svg width=\"10\" height=\"10\">\n  <path d=M0/>\n</svg>",
     "sprites/junk.svg at line 2, column 9", "the value of d is not quoted"},
    {"font that is no font", "fonts/bold.ttf", "<html>not found</html>", "fonts/bold.ttf at byte 0",
     "not a TrueType or OpenType font"},
    {"cut font", "fonts/regular.ttf", kCutFont, "fonts/regular.ttf at byte",
     "runs past the end of the file"},
};

class ContentCheckTest : public ::testing::TestWithParam<BrokenCase> {};

// Each case gets a folder and an engine of its own, so no error can carry over from another row.
TEST_P(ContentCheckTest, NamesTheFileThePlaceAndTheProblem) {
    const BrokenCase& c = GetParam();
    testsupport::TempDir dir;
    testsupport::writeSettings(dir, R"(["S"])");
    dir.write("scenes/S.json", kGoodScene);
    // The Hop event serves the row whose template plays controller C with no component that takes
    // the call.
    dir.write("animations/C.json",
              R"({"clips": {"a": {"length": 1, "events": [[0.5, "Hop"]]}}, "states": {"A": "a"}})");
    // Written after the baseline, so a case for scenes/S.json replaces the good scene instead of
    // being overwritten by it.
    dir.write(c.file, std::string(c.text));
    if (c.otherFile) dir.write(c.otherFile, c.otherText);
    auto eng = testsupport::bareEngine();
    // Comes before the load, which looks up the component types that the content names.
    game::registerGameTypes(eng->registry());
    auto errors = eng->loadContent(dir.path());
    // Stops the test here when nothing was reported, since the failure message below reads the
    // first error.
    ASSERT_FALSE(errors.empty()) << c.name;
    // The place and the message must stand in the same error; two errors with one half each do not
    // count. Further errors are allowed, as one mistake may lead to others.
    bool found = false;
    for (auto& e : errors)
        if (e.text().find(c.where) != std::string::npos &&
            e.text().find(c.message) != std::string::npos)
            found = true;
    EXPECT_TRUE(found) << c.name << ": got " << errors.front().text();
}

INSTANTIATE_TEST_SUITE_P(Broken, ContentCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs each name to be unique, so "unknown type" becomes
                             // unknown_type. Two case names that differ only in punctuation would
                             // clash.
                             std::string n = info.param.name;
                             for (auto& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             // The cast above matters because isalnum is undefined for a negative
                             // char.
                             return n;
                         });

// The browser shows its first scene before the rest is checked: the check that follows, run as
// jobs between frames (or on a thread), finds the other scenes' and the templates' problems.
TEST(ContentCheckAfterFirstSceneTest, FindsWhatTheWholeCheckFinds) {
    testsupport::TempDir dir;
    // S is good and comes first; the faults sit in the second scene and in a template, out of the
    // first scene's way.
    testsupport::writeSettings(dir, R"(["S", "T"])");
    dir.write("scenes/S.json", kGoodScene);
    dir.write("scenes/T.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    dir.write("templates/U.json", R"({"components": [{"type": "Text", "txt": "x"}]})");
    // With no threads the jobs advance only when this thread pumps them; with two they can also
    // run beside it. Both ways must find the same problems.
    for (int threads : {0, 2}) {
        SCOPED_TRACE(threads);
        engine::EngineConfig config;
        config.workerThreads = threads;
        engine::Engine eng(config, std::make_unique<engine::NullVideoBackend>(),
                           std::make_unique<engine::NullAudioBackend>(),
                           std::make_unique<engine::MemoryPrefStore>(),
                           std::make_unique<engine::SeededRandom>(1));
        game::registerGameTypes(eng.registry());
        // No error yet, although T and U are broken: the first-scene load must not report what it
        // leaves to the later check.
        EXPECT_TRUE(eng.loadContentFirstScene(dir.path()).empty());
        // The result is polled with short pumps and read only once ready. Waiting without pumping
        // would never end when there are no worker threads.
        auto check = eng.checkRestOfContent();
        while (!check.ready()) eng.workers().pump(5);
        // All errors are joined so that the order in which the jobs report them does not matter.
        std::string all;
        for (auto& e : check.get()) all += e.text() + "\n";
        EXPECT_NE(all.find("scenes/T.json at /objects/0/components/0/type"), std::string::npos)
            << all;
        EXPECT_NE(all.find("templates/U.json at /components/0/txt"), std::string::npos) << all;
    }
}

// The counterpart of the broken cases: a rule made too strict would still pass all of those, but
// fails here on real content.
TEST(ShippedContentTest, LoadsWithoutASingleProblem) {
    testsupport::TestGame game;
    ASSERT_TRUE(game.ok()) << game.error();
}

}  // namespace
