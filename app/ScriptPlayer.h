#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

/// Replays player input from a text file, one command a line ('#' starts a comment):
///   wait SECONDS          let real (unscaled) time pass
///   click PATH            press and release the UI button at that object path
///   key NAME down|up      a key event, e.g. "key D down"
///   pad NAME down|up      a gamepad button, e.g. "pad DpadLeft down" or "pad A up"
///   expect-scene NAME     fail unless that scene is active
///   screenshot FILE       save the next drawn frame as PNG
///   quit                  end the run
class ScriptPlayer {
public:
    enum class Result { Continue, Quit, Failed };

    /// Reads and checks the whole script; false with error on a bad line.
    bool load(const std::string& text, std::string& error);

    /// Runs the commands that are due before the next frame.
    Result beforeFrame(engine::Engine& engine, std::string& error);
    /// Lets the frame's time pass.
    void afterFrame(float unscaledDt) { waitLeft_ -= unscaledDt; }
    /// A screenshot asked for by the script, to take after this frame (then cleared).
    std::string takeScreenshotRequest();
    [[nodiscard]] bool finished() const { return next_ >= commands_.size() && waitLeft_ <= 0; }
    /// The click made before this frame ("click PATH"), empty when there was none.
    [[nodiscard]] const std::string& lastAction() const { return lastAction_; }

private:
    struct Command {
        int line;
        std::string verb;
        std::string arg;
        std::string arg2;
        float seconds = 0;
    };
    std::vector<Command> commands_;
    size_t next_ = 0;
    float waitLeft_ = 0;
    std::string screenshot_;
    std::string lastAction_;
};

}  // namespace app
