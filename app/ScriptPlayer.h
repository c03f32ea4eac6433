#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

/// Replays player input from a text file, one command a line ('#' starts a comment):
///   wait SECONDS          let real (unscaled) time pass
///   frame N               wait for the start of frame N (the first frame is 1)
///   click PATH            press and release the UI button at that object path
///   click-service BUTTON  press a button of an ad's or the store's own screen (ads.close,
///                         store.buy, ...)
///   key NAME down|up      a key event, e.g. "key D down"
///   pad NAME down|up      a gamepad button, e.g. "pad DpadLeft down" or "pad A up"
///   pad-axis NAME VALUE   a gamepad axis at a position from -1 to 1, e.g. "pad-axis LeftX -0.8"
///   pointer ID down|up X Y  a pointer (0) or touch (1 + finger) at canvas point (X, Y): units
///                       of the 1000 x 600 canvas from its centre, y up
///   focus lost|gained     the window goes to the background or comes back
///   expect-scene NAME     fail unless that scene is active
///   screenshot FILE       save the next drawn frame as PNG
///   quit                  end the run
/// Before the first of those, a script may say how the run is set up, as the command line
/// would (a flag given on the command line wins):
///   seed S                the random seed
///   fixed-dt SECONDS      the fixed time step
///   level N               open the battle of level N directly
///   setting NAME=VALUE    a service setting, as --setting gives it
///   autoplay fights       the battle bot fights the battles; the script leaves their panels
///                         and answers the ads (--autoplay alone lets the bots do all of it)
class ScriptPlayer {
public:
    enum class Result { Continue, Quit, Failed };

    /// Reads and checks the whole script; false with error on a bad line.
    bool load(const std::string& text, std::string& error);

    [[nodiscard]] std::optional<uint64_t> seed() const { return seed_; }
    [[nodiscard]] std::optional<float> fixedStep() const { return fixedStep_; }
    [[nodiscard]] std::optional<int> level() const { return level_; }
    [[nodiscard]] bool botFightsOnly() const { return botFightsOnly_; }
    [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& settings() const {
        return settings_;
    }

    /// The files its screenshot lines write, with their line numbers.
    [[nodiscard]] std::vector<std::pair<int, std::string>> screenshots() const;

    /// Runs the commands that are due before the next frame. A screenshot line ends them: the
    /// next drawn frame is the one it takes, so a quit right after it still gets its picture.
    Result beforeFrame(engine::Engine& engine, std::string& error);
    /// Lets the frame's time pass.
    void afterFrame(float unscaledDt) { waitLeft_ -= unscaledDt; }
    /// A screenshot asked for by the script, to take after this frame (then cleared).
    std::string takeScreenshotRequest();
    [[nodiscard]] bool finished() const { return next_ >= commands_.size() && waitLeft_ <= 0; }
    /// The click made before this frame ("click PATH"), empty when there was none.
    [[nodiscard]] const std::string& lastAction() const { return lastAction_; }
    /// Told of every button the script presses, as its script line (the input recorder).
    std::function<void(const std::string& line)> onPress;

private:
    struct Command {
        int line;
        std::string verb;
        std::string arg;
        std::string arg2;
        float seconds = 0;
        long frame = 0;
        float x = 0, y = 0;
    };
    std::vector<Command> commands_;
    std::optional<uint64_t> seed_;
    std::optional<float> fixedStep_;
    std::optional<int> level_;
    bool botFightsOnly_ = false;
    std::vector<std::pair<std::string, std::string>> settings_;
    size_t next_ = 0;
    float waitLeft_ = 0;
    long frame_ = 0;      // frames begun so far
    long waitFrame_ = 0;  // the frame a "frame" command waits for
    std::string screenshot_;
    std::string lastAction_;
};

}  // namespace app
