#include "app/ScriptPlayer.h"

#include <sstream>

#include "app/Numbers.h"
#include "engine/Engine.h"
#include "engine/backend/VideoBackend.h"
#include "engine/backend/sdl/SdlEventMapper.h"
#include "engine/core/Log.h"
#include "engine/input/Gamepad.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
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
        std::string a, b, x, y, extra;
        double number = 0;
        long long whole = 0;
        if (c.verb == "autoplay") {
            if (!commands_.empty()) return fail("autoplay belongs before the first command");
            if (!(words >> a) || a != "fights" || (words >> extra))
                return fail("autoplay needs \"fights\"");
            botFightsOnly_ = true;
            continue;
        }
        if (c.verb == "seed" || c.verb == "fixed-dt" || c.verb == "level" || c.verb == "setting") {
            if (!commands_.empty()) return fail(c.verb + " belongs before the first command");
            if (!(words >> a) || (words >> extra)) return fail(c.verb + " needs one value");
            if (c.verb == "seed") {
                if (!parseWhole(a, 0, 1LL << 62, whole)) return fail("seed needs a whole number");
                seed_ = static_cast<uint64_t>(whole);
            } else if (c.verb == "fixed-dt") {
                if (!parseFinite(a, 0, 1, false, number))
                    return fail("fixed-dt needs seconds between 0 and 1");
                fixedStep_ = static_cast<float>(number);
            } else if (c.verb == "level") {
                if (!parseWhole(a, 1, 1000, whole)) return fail("level needs a level number");
                level_ = static_cast<int>(whole);
            } else {
                const auto eq = a.find('=');
                if (eq == std::string::npos || eq == 0) return fail("setting needs NAME=VALUE");
                settings_.emplace_back(a.substr(0, eq), a.substr(eq + 1));
            }
            continue;
        }
        if (c.verb == "wait") {
            if (!(words >> a) || (words >> extra)) return fail("wait needs SECONDS");
            // A day at most: a script that never moves on would hang its run.
            if (!parseFinite(a, 0, 86400, true, number))
                return fail("wait needs a number of seconds (0 to 86400)");
            c.seconds = static_cast<float>(number);
        } else if (c.verb == "frame") {
            if (!(words >> a) || (words >> extra) || !parseWhole(a, 1, 1LL << 40, whole))
                return fail("frame needs a frame number");
            c.frame = static_cast<long>(whole);
        } else if (c.verb == "click" || c.verb == "click-service" || c.verb == "expect-scene" ||
                   c.verb == "screenshot") {
            // Paths and names may hold blanks ("Canvas/Skill 1"): take the rest of the line.
            std::getline(words >> std::ws, c.arg);
            while (!c.arg.empty() && (c.arg.back() == ' ' || c.arg.back() == '\r'))
                c.arg.pop_back();
            if (c.arg.empty()) return fail(c.verb + " needs an argument");
        } else if (c.verb == "pad") {
            if (!(words >> c.arg >> c.arg2) || (c.arg2 != "down" && c.arg2 != "up") ||
                (words >> extra))
                return fail("pad needs NAME down|up");
            if (!engine::GamepadMapper::isControllerButton(c.arg))
                return fail("no pad button is named \"" + c.arg +
                            "\" (A, B, X, Y, Start, Back, LeftShoulder, DpadLeft, ...)");
        } else if (c.verb == "pad-axis") {
            double v = 0;
            if (!(words >> c.arg >> x) || (words >> extra) || !parseFinite(x, -1, 1, true, v))
                return fail("pad-axis needs NAME and a position from -1 to 1");
            if (!engine::GamepadMapper::isControllerAxis(c.arg))
                return fail("no pad axis is named \"" + c.arg +
                            "\" (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)");
            c.x = static_cast<float>(v);
        } else if (c.verb == "key") {
            // Key names may hold blanks ("Left Shift"): the last word says down or up.
            std::string rest;
            std::getline(words >> std::ws, rest);
            while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
            const auto cut = rest.rfind(' ');
            if (cut != std::string::npos) {
                c.arg = rest.substr(0, rest.find_last_not_of(' ', cut) + 1);
                c.arg2 = rest.substr(cut + 1);
            }
            if (c.arg.empty() || (c.arg2 != "down" && c.arg2 != "up"))
                return fail("key needs NAME down|up");
            // A name no keyboard sends would press nothing, and the run would say nothing.
            if (!engine::SdlEventMapper::isKeyName(c.arg))
                return fail(
                    "no key is named \"" + c.arg +
                    "\" (names as the keyboard gives them: A, Space, Left Shift, F11, ...)");
        } else if (c.verb == "pointer") {
            double px = 0, py = 0;
            if (!(words >> a >> c.arg2 >> x >> y) || (words >> extra) ||
                !parseWhole(a, 0, 64, whole) || (c.arg2 != "down" && c.arg2 != "up") ||
                !parseFinite(x, -1e6, 1e6, true, px) || !parseFinite(y, -1e6, 1e6, true, py))
                return fail("pointer needs ID down|up X Y");
            c.arg = a;
            c.x = static_cast<float>(px);
            c.y = static_cast<float>(py);
        } else if (c.verb == "focus") {
            if (!(words >> c.arg) || (c.arg != "lost" && c.arg != "gained") || (words >> extra))
                return fail("focus needs lost|gained");
        } else if (c.verb != "quit") {
            return fail("unknown command \"" + c.verb + "\"");
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

ScriptPlayer::Result ScriptPlayer::beforeFrame(engine::Engine& engine, std::string& error) {
    lastAction_.clear();
    ++frame_;
    while (waitLeft_ <= 0 && frame_ >= waitFrame_ && next_ < commands_.size()) {
        const Command& c = commands_[next_++];
        auto fail = [&](const std::string& what) {
            error = "script line " + std::to_string(c.line) + ": " + what;
            return Result::Failed;
        };
        using Type = engine::InputEvent::Type;
        if (c.verb == "wait") {
            waitLeft_ = c.seconds;
        } else if (c.verb == "frame") {
            waitFrame_ = c.frame;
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
            if (onPress) onPress("click " + c.arg);
        } else if (c.verb == "click-service") {
            if (!engine.services().pressButton(c.arg))
                return fail("no service button \"" + c.arg + "\" can be pressed now");
            if (onPress) onPress("click-service " + c.arg);
        } else if (c.verb == "key") {
            engine::InputEvent e;
            e.type = c.arg2 == "down" ? Type::KeyDown : Type::KeyUp;
            e.key = c.arg;
            engine.queueEvent(e);
        } else if (c.verb == "pad") {
            engine.queueEvent(engine::InputEvent::gamepadButton(c.arg, c.arg2 == "down"));
        } else if (c.verb == "pad-axis") {
            engine.queueEvent(engine::InputEvent::gamepadAxis(c.arg, c.x));
        } else if (c.verb == "pointer") {
            engine::InputEvent e;
            e.type = c.arg2 == "down" ? Type::PointerDown : Type::PointerUp;
            e.pointerId = std::stoi(c.arg);
            e.position = engine.renderer().canvasToPixels({c.x, c.y});
            engine.queueEvent(e);
        } else if (c.verb == "focus") {
            engine::InputEvent e;
            e.type = c.arg == "lost" ? Type::FocusLost : Type::FocusGained;
            engine.queueEvent(e);
        } else if (c.verb == "expect-scene") {
            std::string now = engine.activeScene() ? engine.activeScene()->name() : "";
            if (now != c.arg)
                return fail("expected scene \"" + c.arg + "\" but \"" + now + "\" is active");
        } else if (c.verb == "screenshot") {
            screenshot_ = c.arg;
            break;
        } else if (c.verb == "quit") {
            return Result::Quit;
        }
    }
    return Result::Continue;
}

std::vector<std::pair<int, std::string>> ScriptPlayer::screenshots() const {
    std::vector<std::pair<int, std::string>> out;
    for (const Command& c : commands_)
        if (c.verb == "screenshot") out.emplace_back(c.line, c.arg);
    return out;
}

std::string ScriptPlayer::takeScreenshotRequest() {
    std::string s = std::move(screenshot_);
    // A moved-from string has no guaranteed content, so it is cleared to keep the same request
    // from being returned again.
    screenshot_.clear();
    return s;
}

}  // namespace app
