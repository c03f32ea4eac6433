#include "app/InputRecorder.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"

namespace app {

namespace {
/// Enough digits that the number reads back as the same float.
std::string exact(float v) {
    // Nine significant digits are enough for a float to survive the round trip: 1/60 is written as
    // 0.0166666675.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
}  // namespace

bool InputRecorder::open(const std::string& path, const Setup& setup, std::string& error) {
    std::string header =
        "# Recorded input. Replay it with the same content and save:\n"
        "#   lanefighter --script " +
        path + (setup.autoplay ? " --autoplay" : "") + "\nseed " + std::to_string(setup.seed) +
        "\nfixed-dt " + exact(setup.fixedStep) + "\n";
    if (setup.level > 0) header += "level " + std::to_string(setup.level) + "\n";
    for (auto& [name, value] : setup.settings) header += "setting " + name + "=" + value + "\n";
    if (!engine::fs::writeText(path, header, &error)) return false;
    // Set only after the header is written, since a non-empty path is what marks the recording as
    // open.
    path_ = path;
    return true;
}

void InputRecorder::attach(engine::Engine& engine) {
    engine.setEventObserver([this, &engine](const engine::InputEvent& e) { event(e, engine); });
}

void InputRecorder::line(const std::string& text) {
    if (path_.empty()) return;
    std::string out;
    if (written_ != frame_) {
        out = "frame " + std::to_string(frame_) + "\n";
        written_ = frame_;
    }
    out += text + "\n";
    std::string error;
    if (!engine::fs::appendText(path_, out, &error)) {
        engine::Log::error(error + "; the recording stops here");
        failure_ = error;
        path_.clear();
    }
}

void InputRecorder::event(const engine::InputEvent& e, engine::Engine& engine) {
    using Type = engine::InputEvent::Type;
    switch (e.type) {
        case Type::KeyDown:
        case Type::KeyUp:
            // A name that a script line cannot hold (a comment sign) cannot be replayed.
            if (e.key.empty() || e.key.find_first_of("#\r\n") != std::string::npos) break;
            line("key " + e.key + (e.type == Type::KeyDown ? " down" : " up"));
            break;
        case Type::PointerDown:
        case Type::PointerUp: {
            // Converted at the time of the event, so the file holds canvas coordinates instead of
            // window pixels.
            const engine::Vec2 c = engine.renderer().pixelsToCanvas(e.position);
            line("pointer " + std::to_string(e.pointerId) +
                 (e.type == Type::PointerDown ? " down " : " up ") + exact(c.x) + " " + exact(c.y));
            break;
        }
        case Type::GamepadButtonDown:
        case Type::GamepadButtonUp:
            // Unlike a key name, a pad name with a space is refused too.
            if (e.key.empty() || e.key.find_first_of(" #\r\n") != std::string::npos) break;
            line("pad " + e.key + (e.type == Type::GamepadButtonDown ? " down" : " up"));
            break;
        case Type::GamepadAxis:
            if (e.key.empty() || e.key.find_first_of(" #\r\n") != std::string::npos) break;
            line("pad-axis " + e.key + " " + exact(e.value));
            break;
        case Type::FocusLost:
            line("focus lost");
            break;
        case Type::FocusGained:
            line("focus gained");
            break;
        case Type::PointerMove:
        case Type::GamepadAdded:
        case Type::GamepadRemoved:
        case Type::Quit:
            break;  // the end is written by close()
    }
}

void InputRecorder::close(long lastFrame) {
    // The replay stops where this run stopped: before the frame after the last one.
    frame_ = lastFrame + 1;
    // After 120 steps this writes "frame 121" and "quit"; if frame 121 already has a heading from
    // a script press, only "quit" is added.
    line("quit");
    path_.clear();
}

}  // namespace app
