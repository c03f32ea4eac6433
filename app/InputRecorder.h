#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
struct InputEvent;
}  // namespace engine

namespace app {

/// Writes what the player does as a script that replays the run exactly: the seed, the time
/// step, the level and the --setting overrides first, then each key, pointer, gamepad, focus
/// change and scripted press under the frame it came in, and at the end the frame after the last
/// one with "quit". Lines go to the file as they come, so a run that crashes still leaves its
/// input behind.
class InputRecorder {
public:
    struct Setup {
        uint64_t seed = 0;
        float fixedStep = 1.f / 60.f;
        int level = 0;          ///< 0: the normal start
        bool autoplay = false;  ///< the bots' presses are not input: a replay needs them too
        std::vector<std::pair<std::string, std::string>> settings;  ///< --setting, in order
    };

    /// Starts the file; false with error when it cannot be written.
    bool open(const std::string& path, const Setup& setup, std::string& error);
    [[nodiscard]] bool isOpen() const { return !path_.empty(); }

    /// Listens to the engine's input from now on.
    void attach(engine::Engine& engine);
    /// The frame about to run (the first is 1).
    void beginFrame(long frame) { frame_ = frame; }
    void event(const engine::InputEvent& e, engine::Engine& engine);
    /// A press that came from a script line rather than an event (click, click-service).
    void scripted(const std::string& scriptLine) { line(scriptLine); }
    /// Ends the file after `lastFrame`, the last frame that ran.
    void close(long lastFrame);
    /// Why the recording could not be written whole; empty when it was.
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    void line(const std::string& text);

    std::string path_;
    std::string failure_;
    long frame_ = 0;
    long written_ = 0;  // the frame the last "frame" line names
};

}  // namespace app
