/*
 * Checks the names that component code declares it uses (animator parameters, pools, tags and
 * scenes) against what the content holds. A probe component is registered with such declarations
 * and a small content folder is written. Loading must then report an unresolved name at the place
 * of use, or nothing when the names resolve or their condition does not apply. The last test uses
 * unknown names on a running engine instead: the calls give the same results with and without
 * development mode, and only the development run logs them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/content/Registry.h"
#include "engine/core/Log.h"
#include "engine/pool/PoolManager.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace {

/// A component whose code uses names; each case declares its own.
class Probe final : public engine::Component {
public:
    // Filled from an object path in the scene. While it is empty, parameters declared through it
    // are not checked.
    engine::Ref<engine::Animator> other;
    // Gates what setsIf declares: while false, those names are not checked.
    bool animated = false;
};

// One misspelling, made either in the probe's declarations or in the content they refer to.
struct Case {
    const char* name;
    // Adds the declaration under test to the probe's type. An empty body leaves the fault to the
    // content alone.
    std::function<void(engine::TypeBuilder<Probe>&)> declare;
    const char* settingsExtra;  ///< appended to settings.json
    // An empty string leaves the controller without a parameters block.
    const char* parameter;      ///< the controller's only parameter
    const char* where;          ///< the file and place the error must name
    const char* message;
};

// The probe sits on object 0 beside an Animator; object 1 carries a tag.
constexpr const char* kScene = R"({"objects": [
    {"name": "Fighter", "components": [{"type": "Animator", "controller": "C"},
                                       {"type": "Probe", "other": "Flash", "animated": true}]},
    {"name": "Flash", "tag": "Player", "components": [{"type": "Animator", "controller": "C"}]}]})";

// Most names are tried from both sides: code says "Jmp" where the controller has "Jump", then code
// says "Jump" where the controller has "Jmup". Either way the error points at the component using
// the name, not at the controller or the settings. A declaration tied to a field adds that field
// to the place, as in /components/1/other.
const Case kCases[] = {
    {"trigger misspelt in code", [](auto& t) { t.sets({"Jmp"}); }, "", "Jump",
     "scenes/S.json at /objects/0/components/1: ",
     "Probe sets animator parameter \"Jmp\" on its object's Animator, which controller \"C\" does "
     "not have"},
    {"trigger misspelt in content", [](auto& t) { t.sets({"Jump"}); }, "", "Jmup",
     "scenes/S.json at /objects/0/components/1: ", "parameter \"Jump\""},
    {"trigger on a linked animator", [](auto& t) { t.sets("other", &Probe::other, {"Jmp"}); }, "",
     "Jump", "scenes/S.json at /objects/0/components/1/other: ", "on the Animator other names"},
    {"trigger while a flag is set",
     [](auto& t) { t.setsIf("animated", &Probe::animated, {"Jmp"}); }, "", "Jump",
     "scenes/S.json at /objects/0/components/1/animated: ", "\"Jmp\""},
    {"pool misspelt in code", [](auto& t) { t.spawns({"Gems"}); }, R"(, "pools": ["Gem"])", "Jump",
     "scenes/S.json at /objects/0/components/1: ",
     "Probe uses pool \"Gems\", which is not listed under \"pools\" in settings.json"},
    {"pool misspelt in content", [](auto& t) { t.spawns({"Gem"}); }, R"(, "pools": ["Gme"])",
     "Jump", "scenes/S.json at /objects/0/components/1: ", "pool \"Gem\""},
    {"tag misspelt in code", [](auto& t) { t.matches({"Playr"}); }, "", "Jump",
     "scenes/S.json at /objects/0/components/1: ",
     "Probe looks for tag \"Playr\", which is not listed under \"tags\" in settings.json"},
    {"tag misspelt in content", [](auto&) {}, R"(, "tags": ["Plaeyr"])", "Jump",
     "scenes/S.json at /objects/1/tag: ",
     "tag \"Player\" is not listed under \"tags\" in settings.json"},
    {"scene misspelt in code", [](auto& t) { t.loads({"Hom"}); }, "", "Jump",
     "scenes/S.json at /objects/0/components/1: ",
     "Probe loads scene \"Hom\", which is not in the build order"},
    {"animator without the parameters", [](auto& t) { t.sets({"Jump"}); }, "", "",
     "scenes/S.json at /objects/0/components/1: ", "parameter \"Jump\""},
};

// Found by gtest through the argument's namespace when it prints a parameter. Without it a Case,
// which holds a std::function, would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DeclaredNamesTest : public ::testing::TestWithParam<Case> {};

TEST_P(DeclaredNamesTest, AnUnresolvedNameIsAContentErrorWithItsFileAndPlace) {
    const Case& c = GetParam();
    testsupport::TempDir dir;
    // The extra text follows the tags entry, so the row that brings its own tags gives the key
    // twice. That row relies on the later list winning: "Player" is then no longer listed.
    testsupport::writeSettings(dir, R"(["S", "Home"])",
                               std::string(R"(, "tags": ["Player"])") + c.settingsExtra);
    dir.write("scenes/S.json", kScene);
    // Home is in the build order, so it needs a file, or its absence would be an error of its own.
    dir.write("scenes/Home.json", R"({"objects": []})");
    // The piece ends in a comma because "clips" follows it: "Jump" gives "parameters": {"Jump":
    // "trigger"}, and an empty parameter gives nothing.
    const std::string params =
        *c.parameter ? std::string(R"("parameters": {")") + c.parameter + R"(": "trigger"}, )" : "";
    dir.write("animations/C.json",
              "{" + params + R"("clips": {"a": {"length": 1}}, "states": {"A": "a"}})");
    auto eng = testsupport::bareEngine();
    // The builder is kept so that the row can go on describing the type before the content is
    // loaded.
    auto probe = eng->registry()
                     .add<Probe>("Probe")
                     .field("other", &Probe::other)
                     .field("animated", &Probe::animated);
    c.declare(probe);
    auto errors = eng->loadContent(dir.path());
    ASSERT_FALSE(errors.empty()) << c.name;
    // Gathers every error, so a failure shows all that was reported and not just the first.
    std::string all;
    bool found = false;
    for (auto& e : errors) {
        all += e.text() + "\n";
        if (e.text().find(c.where) != std::string::npos &&
            e.text().find(c.message) != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << c.name << ": got\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Misspelt, DeclaredNamesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Replaces the spaces in the row's name, which gtest does not accept
                             // in a test name.
                             for (auto& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The controller has no "Missing" parameter, yet loading passes, because neither declaration
// naming it applies here.
TEST(DeclaredNamesTest, ResolvedNamesAndAnEmptyLinkOrAClearedFlagPass) {
    testsupport::TempDir dir;
    testsupport::writeSettings(dir, R"(["S", "Home"])",
                               R"(, "tags": ["Player"], "pools": ["Gem"])");
    // Neither probe sets a field, so the link is empty and the flag false. The second probe has no
    // Animator beside it at all, and that must pass too.
    dir.write("scenes/S.json", R"({"objects": [
        {"name": "Fighter", "components": [{"type": "Animator", "controller": "C"}, {"type": "Probe"}]},
        {"name": "Other", "tag": "Player", "components": [{"type": "Probe"}]}]})");
    dir.write("scenes/Home.json", R"({"objects": []})");
    dir.write(
        "animations/C.json",
        R"({"parameters": {"Jump": "trigger"}, "clips": {"a": {"length": 1}}, "states": {"A": "a"}})");
    auto eng = testsupport::bareEngine();
    // The last three names all resolve: Gem and Player are listed in the settings, and Home is in
    // the build order.
    eng->registry()
        .add<Probe>("Probe")
        .field("other", &Probe::other)
        .field("animated", &Probe::animated)
        .sets("other", &Probe::other, {"Missing"})
        .setsIf("animated", &Probe::animated, {"Missing"})
        .spawns({"Gem"})
        .matches({"Player"})
        .loads({"Home"});
    auto errors = eng->loadContent(dir.path());
    // The message is evaluated only on failure, when the list has a first element.
    EXPECT_TRUE(errors.empty()) << errors.front().text();
}

// At run time a name the content lacks does what it always did (nothing), but a development run
// says so, once.
TEST(DeclaredNamesTest, ADevelopmentRunLogsUnknownNamesUsedAtRunTime) {
    testsupport::TempDir dir;
    testsupport::writeSettings(dir, R"(["S"])", R"(, "tags": ["Player"], "pools": ["Gem"])");
    dir.write("scenes/S.json", R"({"objects": [{"name": "Fighter", "tag": "Player",
        "components": [{"type": "Animator", "controller": "C"}]}]})");
    // An empty template is enough to spawn from.
    dir.write("templates/Coin.json", R"({"components": []})");
    dir.write(
        "animations/C.json",
        R"({"parameters": {"Jump": "trigger"}, "clips": {"a": {"length": 1}}, "states": {"A": "a"}})");
    // Both passes load the same folder into a new engine, so the logging is the one thing expected
    // to differ.
    for (bool development : {false, true}) {
        // Made anew for each pass, so the counts below do not carry over from one mode to the
        // other.
        engine::LogCapture log;
        engine::Log::setEchoToStderr(false);
        engine::EngineConfig config;
        config.development = development;
        engine::Engine eng(config, std::make_unique<engine::NullVideoBackend>(),
                           std::make_unique<engine::NullAudioBackend>(),
                           std::make_unique<engine::MemoryPrefStore>(),
                           std::make_unique<engine::SeededRandom>(1));
        // Loading reports nothing, as the wrong names appear only in the calls below and not in
        // the content or a declaration.
        ASSERT_TRUE(eng.loadContent(dir.path()).empty());
        ASSERT_TRUE(eng.start());
        eng.step(0.02f);
        engine::GameObject* fighter = eng.find("Fighter");
        auto* anim = fighter->getComponent<engine::Animator>();
        // Repeated so that a message logged on every use would be counted more than once.
        for (int i = 0; i < 2; ++i) {
            anim->setTrigger("Jmp");
            EXPECT_FALSE(anim->getBool("Jmp"));
            EXPECT_NE(eng.pools().spawn("Gems", "Coin", {}),
                      nullptr);  // a pool is made by its first spawn
            EXPECT_FALSE(fighter->compareTag("Playr"));
            EXPECT_EQ(eng.findWithTag("Playr"), nullptr);
        }
        // Names the content does have must work as usual. The trigger is read back before another
        // step can use it up.
        anim->setTrigger("Jump");
        EXPECT_TRUE(anim->getBool("Jump"));
        EXPECT_TRUE(fighter->compareTag("Player"));
        // Over the two rounds "Jmp" and "Playr" are each used four times and "Gems" twice, yet
        // each must be logged exactly once in development and not at all otherwise.
        EXPECT_EQ(log.count("has no parameter \"Jmp\""), development ? 1 : 0);
        EXPECT_EQ(log.count("pool \"Gems\" is not listed"), development ? 1 : 0);
        EXPECT_EQ(log.count("tag \"Playr\" is not listed"), development ? 1 : 0);
        // Holds in both modes: a known name gives no message, and no message about another name
        // may quote it.
        EXPECT_EQ(log.count("\"Jump\""), 0);
    }
}

}  // namespace
