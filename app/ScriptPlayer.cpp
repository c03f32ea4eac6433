#include "app/ScriptPlayer.h"

#include <cstdlib>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace app {

bool ScriptPlayer::load(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream words(raw);
        Command c;
        c.line = lineNo;
        if (!(words >> c.verb)) continue;
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(lineNo) + ": " + what;
            return false;
        };
        if (c.verb == "wait") {
            std::string s;
            if (!(words >> s)) return fail("wait needs SECONDS");
            char* end = nullptr;
            c.seconds = std::strtof(s.c_str(), &end);
            if (*end || c.seconds < 0) return fail("wait needs a number of seconds");
        } else if (c.verb == "click" || c.verb == "click-service" || c.verb == "expect-scene" ||
                   c.verb == "screenshot") {
            // Paths and names may hold blanks ("Canvas/Skill 1"): take the rest of the line.
            std::getline(words >> std::ws, c.arg);
            while (!c.arg.empty() && (c.arg.back() == ' ' || c.arg.back() == '\r')) c.arg.pop_back();
            if (c.arg.empty()) return fail(c.verb + " needs an argument");
        } else if (c.verb == "key" || c.verb == "pad") {
            if (!(words >> c.arg >> c.arg2) || (c.arg2 != "down" && c.arg2 != "up"))
                return fail(c.verb + " needs NAME down|up");
        } else if (c.verb != "quit") {
            return fail("unknown command \"" + c.verb + "\"");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

ScriptPlayer::Result ScriptPlayer::beforeFrame(engine::Engine& engine, std::string& error) {
    lastAction_.clear();
    while (waitLeft_ <= 0 && next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(c.line) + ": " + what;
            return Result::Failed;
        };
        if (c.verb == "wait") {
            waitLeft_ = c.seconds;
        } else if (c.verb == "click") {
            engine::GameObject* obj = engine.find(c.arg);
            engine::Button* b = obj ? obj->getComponent<engine::Button>() : nullptr;
            if (!b) return fail("no button at \"" + c.arg + "\"");
            if (!b->isActiveAndEnabled()) return fail("the button at \"" + c.arg + "\" is hidden");
            // Like a tap on a locked button: nothing happens, and the script goes on.
            if (!b->interactable)
                engine::Log::info("script line " + std::to_string(c.line) + ": the button at \"" +
                                  c.arg + "\" is not interactable");
            if (engine.services().coversGame())
                return fail("an ad or the store covers the game; the button at \"" + c.arg +
                            "\" cannot be reached");
            b->press();
            b->release(true);
            lastAction_ = "click " + c.arg;
        } else if (c.verb == "click-service") {
            if (!engine.services().pressButton(c.arg))
                return fail("no service button \"" + c.arg + "\" can be pressed now");
        } else if (c.verb == "key") {
            engine::InputEvent e;
            e.type = c.arg2 == "down" ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
            e.key = c.arg;
            engine.queueEvent(e);
        } else if (c.verb == "pad") {
            engine.queueEvent(engine::InputEvent::gamepadButton(c.arg, c.arg2 == "down"));
        } else if (c.verb == "expect-scene") {
            std::string now = engine.activeScene() ? engine.activeScene()->name() : "";
            if (now != c.arg) return fail("expected scene \"" + c.arg + "\" but \"" + now + "\" is active");
        } else if (c.verb == "screenshot") {
            screenshot_ = c.arg;
        } else if (c.verb == "quit") {
            return Result::Quit;
        }
    }
    return Result::Continue;
}

std::string ScriptPlayer::takeScreenshotRequest() {
    std::string s = std::move(screenshot_);
    screenshot_.clear();
    return s;
}

}  // namespace app
