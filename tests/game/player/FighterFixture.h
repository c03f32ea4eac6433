/*
 * Builds a private copy of the game content for fighter tests and runs it in an engine with null
 * video and audio. The copy is prepared on first use and shared by later callers; each Fighter
 * loads it into its own engine. Call open() before player(), hurtbox() or gc(), because these
 * dereference objects that belong to a running battle. Input is queued or clicked in, and the
 * helpers move time on through frames(). The game singletons are shared by the whole process, so
 * one battle should be used at a time.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/backend/null/NullBackends.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Click.h"
#include "game/GameSession.h"
#include "game/GameTypes.h"
#include "game/battle/GameController.h"
#include "game/core/PlayerData.h"
#include "game/player/PlayerController.h"
#include "game/player/Player_Body_Checker.h"
#include "support/TempDir.h"

namespace fightertest {

/// The shipped content with the fighter's template in the battle scene and no spawner, so
/// nothing but the test touches the fighter. Copied once per run.
inline const std::string& quietBattleContent() {
    // The lambda runs on the first call only. If it throws, dir stays uninitialised and the next
    // call starts the copy again.
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        fs::path out = fs::path(testsupport::processTempDir().file("fighter_content"));
        // Clears leftovers first, since fs::copy without an overwrite option fails on files that
        // exist. Removing a missing directory is no error.
        fs::remove_all(out);
        fs::copy(LF_CONTENT_DIR, out, fs::copy_options::recursive);
        nlohmann::json play;
        // A missing or malformed scene throws here. The stream is a temporary that closes at the
        // end of the statement, so the same path can be written further down.
        std::ifstream(out / "scenes" / "Play.json") >> play;
        // Kept objects go into a second array because erasing from the one being walked would
        // upset the loop. Their order is unchanged.
        nlohmann::json kept = nlohmann::json::array();
        for (auto& o : play["objects"]) {
            const std::string name = o.value("name", "");
            if (name == "Spawner") continue;
            if (name == "Player" && !o.contains("template"))
                o = {{"template", "Player"}, {"name", "Player"}, {"position", {0, -3.6}}};
            kept.push_back(o);
        }
        play["objects"] = kept;
        // The HUD's buttons drive the fighter; bind any that the scene leaves unbound.
        const std::vector<std::vector<std::string>> binds = {
            {"Left", "Down_Move_Left", "Up_Move_Left"},
            {"Right", "Down_Move_Right", "Up_Move_Right"},
            {"Strike", "Attack_Combo_Player", ""},
            {"Jump", "ActionJump", ""},
            {"Skill2", "ActionSkill2", ""},
            {"Skill3", "ActionSkill3", ""},
            {"Skill4", "ActionSkill4", ""},
            {"Skill5", "ActionSkill5", ""}};
        for (auto& o : play["objects"]) {
            if (o.value("name", "") != "Canvas") continue;
            for (auto& hud : o["children"]) {
                if (hud.value("name", "") != "HUD") continue;
                // The buttons sit in the HUD's clusters (WalkPad, ActionPad).
                for (auto& cluster : hud["children"])
                    for (auto& b : cluster.value("children", nlohmann::json::array()))
                        for (auto& bind : binds)
                            if (b.value("name", "") == bind[0])
                                for (auto& c : b["components"])
                                    if (c["type"] == "Button" && !c.contains("onPress")) {
                                        c["onPress"] = {{{"target", "Player"}, {"op", bind[1]}}};
                                        if (!bind[2].empty())
                                            c["onRelease"] = {
                                                {{"target", "Player"}, {"op", bind[2]}}};
                                    }
            }
        }
        // Overwrites the copy, not the content it came from. The temporary stream flushes and
        // closes at once, so the file is complete before an engine loads it.
        std::ofstream(out / "scenes" / "Play.json") << play.dump(1);

        // Enemy bullets of both kinds, independent of the enemies' own art.
        auto bullet = [](bool exploding) {
            nlohmann::json comps = {
                {{"type", "Suriken_Controller"}, {"is_Bullets_exploy", exploding}},
                {{"type", "Collider2D"}, {"size", {0.3, 0.3}}}};
            // The exploding bullet has three components and the plain one two; the controller name
            // matches the animation file written below.
            if (exploding) comps.push_back({{"type", "Animator"}, {"controller", "TestExplode"}});
            return nlohmann::json{
                {"name", "Bullet"}, {"tag", "Enemy_Attack"}, {"components", comps}};
        };
        std::ofstream(out / "templates" / "TestBullet.json") << bullet(false).dump(1);
        std::ofstream(out / "templates" / "TestBulletExploding.json") << bullet(true).dump(1);
        // Fly loops until the Exploy trigger moves it to Boom, which does not loop and has no
        // transition out. The tracks are empty, so only states and timing matter.
        std::ofstream(out / "animations" / "TestExplode.json") << nlohmann::json::parse(R"({
            "parameters": {"Exploy": "trigger"}, "entry": "Fly",
            "clips": {"fly": {"length": 1, "loop": true, "tracks": {}}, "boom": {"length": 0.5, "tracks": {}}},
            "states": {"Fly": "fly", "Boom": "boom"},
            "transitions": [{"from": "Fly", "to": "Boom", "when": {"Exploy": "trigger"}}]})")
                                                                      .dump(1);
        return out.string();
    }();
    // Removed when the test run ends.
    static const struct Cleanup {
        // cleanup is constructed after dir and so destroyed before it, which keeps the path valid
        // here.
        ~Cleanup() {
            std::error_code ec;
            // The error_code overload reports failure without throwing; an exception leaving a
            // destructor would end the process.
            std::filesystem::remove_all(dir, ec);
        }
    } cleanup;
    return dir;
}

/// A headless battle of level 1 with the real fighter, past the stage intro.
class Fighter {
public:
    Fighter() {
        engine::Log::setEchoToStderr(false);
        // In-memory preferences and the fixed seed 7 give each Fighter the same starting point, so
        // runs repeat.
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineConfig{}, std::make_unique<engine::NullVideoBackend>(),
            std::make_unique<engine::NullAudioBackend>(),
            std::make_unique<engine::MemoryPrefStore>(), std::make_unique<engine::SeededRandom>(7));
        // The content names components by type string, so the game's types are registered before
        // it is loaded.
        game::registerGameTypes(engine_->registry());
        // Problems are stored because a gtest ASSERT cannot be used in a constructor. Tests check
        // errors() before they call open().
        for (auto& p : engine_->loadContent(quietBattleContent())) errors_.push_back(p.text());
        engine_->setPlatformIdentity("com.example.app", false);
    }

    /// Opens the battle (as --level N does) and waits out the stage intro.
    void open(bool waitIntro = true, int level = 1) {
        game::GameSession session(*engine_, {level, false});
        session.begin();
        frames(1);
        // isWin is true during the intro as well, so its fall marks the start of the fight. The
        // wait is capped at 600 frames, 10 s at the default step; running out is not reported, so
        // a test that depends on it checks isWin itself.
        for (int i = 0; waitIntro && i < 600 && gc().isWin; ++i) frames(1);
    }
    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) engine_->step(dt);
    }
    // Adding 0.5 rounds to the nearest frame: 0.3 s at 1/60 gives 18 even if the division lands
    // just below it. Less than half a frame steps nothing.
    void seconds(float s, float dt = 1.f / 60.f) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    void keyDown(const std::string& k) { key(engine::InputEvent::Type::KeyDown, k); }
    void keyUp(const std::string& k) { key(engine::InputEvent::Type::KeyUp, k); }
    void key(engine::InputEvent::Type type, const std::string& k) {
        engine::InputEvent e;
        e.type = type;
        e.key = k;
        engine_->queueEvent(e);
    }
    bool click(const std::string& path) { return engine::click(*engine_, path); }
    /// Plays the current strike or skill to its end.
    void finishAction() {
        // Returns at once when the fighter is idle, and gives up silently after 300 frames, 5 s at
        // the default step.
        for (int i = 0; i < 300 && (player().isSkill || player().isJump); ++i) frames(1);
    }

    /// A loose trigger box with a tag, parked far away until moved onto something.
    engine::GameObject& box(const std::string& tag, engine::Vec2 size = {0.4f, 0.4f}) {
        engine::GameObject& o = engine_->createObject(tag + "Box");
        o.setTag(tag);
        o.transform().localPosition = {100, 100, 0};
        o.addComponent<engine::Collider2D>().size = size;
        return o;
    }
    /// Moves a box onto the fighter's hurtbox and steps one frame so the contact starts.
    void touch(engine::GameObject& o) {
        o.setActive(true);
        // The hurtbox position is read at the time of the call, so the box lands on the fighter
        // wherever it has walked.
        o.transform().setPosition(hurtbox().transform().position());
        frames(1);
        // Switching the box off and parking it ends the overlap, so a later touch() starts a new
        // contact.
        o.setActive(false);
        o.transform().localPosition = {100, 100, 0};
    }

    [[nodiscard]] const std::vector<std::string>& errors() const { return errors_; }
    engine::Engine& engine() { return *engine_; }
    const engine::LogCapture& log() const { return log_; }
    // Looked up by name on each call, so no pointer goes stale when the scene changes. It must not
    // be called while no Player exists.
    engine::GameObject& object() { return *engine_->find("Player"); }
    game::PlayerController& player() { return *object().getComponent<game::PlayerController>(); }
    game::Player_Body_Checker& hurtbox() {
        return *object().getComponentInChildren<game::Player_Body_Checker>();
    }
    engine::Animator& anim() { return *object().getComponent<engine::Animator>(); }
    // Read from a static, not from engine_: with two Fighters alive, both get the same controller.
    game::GameController& gc() { return *game::GameController::instance; }
    game::PlayerData& data() { return *game::PlayerData::Instance; }
    engine::PrefStore& prefs() { return engine_->prefs(); }
    [[nodiscard]] bool shown(const std::string& path) const {
        // A path that is not found counts as not shown, just like an object hidden by an inactive
        // parent.
        auto* o = engine_->find(path);
        return o && o->activeInHierarchy();
    }

private:
    // Declared before engine_, so it is constructed first and outlives the engine.
    engine::LogCapture log_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> errors_;
};

}  // namespace fightertest
