#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameLog.h"
#include "app/InputRecorder.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "engine/content/ContentError.h"
#include "engine/core/Workers.h"

namespace engine {
class Engine;
}
namespace game {
class GameSession;
}

namespace app {

/// One run of the game, advanced one frame at a time: the desktop's loop, the browser's frame
/// callback and tests all call frame() until it returns false.
class GameLoop {
public:
    /// Builds the engine and the session for a command line. On failure returns nullptr with the
    /// process status in status (1 cannot start, 2 broken content) and the reason on stderr.
    static std::unique_ptr<GameLoop> start(const Options& options, int& status);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    /// Runs one frame: the script's due commands, the engine step, screenshots. Returns false once
    /// the run is over (quit, the last of --frames, a failed script); call it no more after that.
    bool frame();
    /// Ends the recording and prints what the options ask for at exit (--stats with the battle's
    /// state hash, --dump-prefs); returns the process status.
    int finish();
    /// Closes the saves (every write is already committed; this folds them into their file) and
    /// leaves the rest (the sound device, the GL context, the scenes) for the process exit to
    /// reclaim: call it just before exiting, and nothing of the loop after it.
    void leaveToExit();

    [[nodiscard]] engine::Engine& engine() { return *engine_; }
    [[nodiscard]] const Options& options() const { return options_; }
    [[nodiscard]] const game::GameSession& session() const { return *session_; }
    /// Engine steps run so far.
    [[nodiscard]] long steps() const { return steps_; }
    /// Mean time of one engine step so far, in milliseconds.
    [[nodiscard]] double meanStepMs() const;

private:
    using Clock = std::chrono::steady_clock;
    GameLoop() = default;
    void shoot(const std::string& path);

    Options options_;
    ScriptPlayer script_;
    FrameLog frameLog_;
    InputRecorder recorder_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<game::GameSession> session_;
    int status_ = 0;
    long frame_ = 0;  // frames begun, counting one that a script ended before its step
    long steps_ = 0;
    Clock::time_point last_;
    double firstFrameMs_ = -1;
    Clock::time_point firstPresent_{};
    double stepSeconds_ = 0;
    std::string contentDir_;
    /// The browser's check of the content beyond its first scene, run after the first frame.
    std::optional<engine::Task<std::vector<engine::ContentError>>> contentCheck_;
};

}  // namespace app
