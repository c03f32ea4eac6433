/*
 * Plays whole battles without a display, with a bot pressing the controls. The constructor builds
 * an engine on the directory battleContent() chooses, open() starts a session on that engine and
 * creates the bot, and play() then alternates one engine step with one bot turn until there is an
 * outcome. Check ok() before anything else, because the accessors dereference the engine pointer,
 * and call open() before play() or bot(), because the bot does not exist until then.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "app/App.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/GameSession.h"
#include "game/battle/AutoplayBot.h"
#include "game/battle/GameController.h"
#include "game/core/PlayerData.h"
#include "game/player/PlayerController.h"

namespace bottest {

/// The shipped content; while the battle scene still holds a stand-in for the fighter, a copy
/// with the fighter's template placed instead.
inline const std::string& battleContent() {
    // The lambda runs once per process, on the first call, so later battles reuse the same
    // directory.
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        nlohmann::json play;
        std::ifstream(fs::path(LF_CONTENT_DIR) / "scenes" / "Play.json") >> play;
        bool standIn = false;
        for (auto& o : play["objects"])
            if (o.value("name", "") == "Player" && !o.contains("template")) {
                standIn = true;
                o = nlohmann::json{{"template", "Player"}, {"name", "Player"}, {"position", o["position"]}};
            }
        // And the HUD's fighter buttons wired, should the scene not bind them yet.
        auto bind = [](nlohmann::json& button, const char* press, const char* release) {
            // A button that already has either binding is left alone and does not by itself cause
            // a copy.
            if (button.contains("onPress") || button.contains("onClick")) return false;
            button["onPress"] = {{{"target", "Player"}, {"op", press}}};
            // Left and Right act while held and need a release; the others pass null and get no
            // onRelease key.
            if (release) button["onRelease"] = {{{"target", "Player"}, {"op", release}}};
            return true;
        };
        const std::pair<const char*, std::pair<const char*, const char*>> wiring[] = {
            {"Left", {"Down_Move_Left", "Up_Move_Left"}}, {"Right", {"Down_Move_Right", "Up_Move_Right"}},
            {"Strike", {"Attack_Combo_Player", nullptr}}, {"Jump", {"ActionJump", nullptr}},
            {"Skill2", {"ActionSkill2", nullptr}},        {"Skill3", {"ActionSkill3", nullptr}},
            {"Skill4", {"ActionSkill4", nullptr}},        {"Skill5", {"ActionSkill5", nullptr}}};
        for (auto& o : play["objects"])
            if (o.value("name", "") == "Canvas")
                for (auto& hud : o["children"])
                    if (hud.value("name", "") == "HUD")
                        for (auto& b : hud["children"])
                            for (auto& [name, ops] : wiring)
                                if (b.value("name", "") == name)
                                    for (auto& c : b["components"])
                                        if (c["type"] == "Button" && bind(c, ops.first, ops.second)) standIn = true;
        // With nothing replaced or bound, the shipped directory is used directly.
        if (!standIn) return std::string(LF_CONTENT_DIR);
        // The process id keeps test processes running side by side apart. A leftover directory
        // under the same id has to go first, since a copy without an overwrite option fails on
        // existing files.
        fs::path out = fs::temp_directory_path() / ("lf_bot_content_" + std::to_string(::getpid()));
        fs::remove_all(out);
        fs::copy(LF_CONTENT_DIR, out, fs::copy_options::recursive);
        std::ofstream(out / "scenes" / "Play.json") << play.dump(1);
        return out.string();
    }();
    return dir;
}

/// The real game, headless and seeded, opened straight into a battle as `--level N` does, with
/// the bot at the controls.
class BotBattle {
public:
    explicit BotBattle(uint64_t seed = 7) {
        engine::Log::setEchoToStderr(false);
        app::EngineSetup setup;
        setup.contentDir = battleContent();
        setup.headless = true;
        setup.render = false;
        setup.seed = seed;
        engine_ = app::makeEngine(setup, error_);
    }
    [[nodiscard]] bool ok() const { return engine_ != nullptr; }
    [[nodiscard]] const std::string& error() const { return error_; }
    engine::Engine& engine() { return *engine_; }
    engine::PrefStore& prefs() { return engine_->prefs(); }

    /// Boots and opens the battle of `level`.
    void open(int level) {
        game::GameSession session(*engine_, {level, false});
        session.begin();
        bot_ = std::make_unique<game::AutoplayBot>(*engine_);
        // This first frame runs without a bot turn and is not added to gameSeconds_.
        engine_->step(kDt);
    }
    /// Steps with the bot until a result panel shows or the time runs out; returns the outcome.
    int play(float maxSeconds = 300) {
        // The limit counts frames, not game time: 300 seconds is about 18000 steps, even if the
        // game is paused. A return of 0 means the limit came first.
        for (int i = 0; i < static_cast<int>(maxSeconds / kDt) && bot_->outcome() == 0; ++i) {
            engine_->step(kDt);
            bot_->afterFrame();
            // At a time scale of 0.5 a step adds 1/120 second; at 0 it adds nothing.
            if (engine_->time().timeScale > 0) gameSeconds_ += kDt * engine_->time().timeScale;
        }
        return bot_->outcome();
    }
    [[nodiscard]] float gameSeconds() const { return gameSeconds_; }
    game::AutoplayBot& bot() { return *bot_; }

    static constexpr float kDt = 1.f / 60.f;

private:
    engine::LogCapture log_;
    std::string error_;
    std::unique_ptr<engine::Engine> engine_;
    // Declared after engine_ so that it is destroyed first, while the engine it was built on still
    // exists.
    std::unique_ptr<game::AutoplayBot> bot_;
    float gameSeconds_ = 0;
};

}  // namespace bottest
