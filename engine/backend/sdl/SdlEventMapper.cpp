/*
 * Translates SDL events, one per call, into the engine's input events, appended to the caller's
 * list in the order they come. Window and app events set flags first, and updateActive then folds
 * the flags into a single change of focus. The mouse is pointer 0 and a finger is pointer 1 plus
 * its slot. Slots are taken on finger down, looked up on motion and given back on finger up, so
 * events must be passed in the order SDL delivers them.
 */
#include "engine/backend/sdl/SdlEventMapper.h"

#include <SDL.h>

namespace engine {

// The index returned is the finger's identity for as long as it is down. A new finger takes the
// lowest free slot before the list grows: with {-1, 9}, finger 5 gets slot 0 and finger 9 keeps
// slot 1. Without allocate an unknown finger gives -1.
int SdlEventMapper::fingerSlot(int64_t fingerId, bool allocate) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == fingerId) return static_cast<int>(i);
    if (!allocate) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == -1) {
            fingers_[i] = fingerId;
            return static_cast<int>(i);
        }
    }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size()) - 1;
}

// Compares the four flags together with the state last reported. Coming back from a minimize that
// also dropped focus takes both events: after the restore alone focused_ is still false, so
// nothing is sent until focus returns.
void SdlEventMapper::updateActive(std::vector<InputEvent>& out) {
    // Focus, minimizing and the app going to the background all mean the same to the game;
    // report only real changes so a minimize that also drops focus pauses once.
    const bool active = focused_ && !minimized_ && !background_ && !hidden_;
    if (active == active_) return;
    active_ = active;
    InputEvent ev;
    ev.type = active ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost;
    out.push_back(ev);
}

void SdlEventMapper::map(const SDL_Event& e, Vec2 windowSize, Vec2 drawableSize,
                         std::vector<InputEvent>& out) {
    // Mouse positions come in window units: a window 800 wide with 1600 drawable pixels gives a
    // scale of 2, so x = 100 becomes 200. A window size of zero falls back to 1 instead of
    // dividing by it.
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.f;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.f;
    InputEvent ev;
    auto quit = [&] {
        // Looks only at the last event in the list, so the pair becomes one when both land in the
        // same list back to back.
        if (!out.empty() && out.back().type == InputEvent::Type::Quit) return;  // close + quit
        ev.type = InputEvent::Type::Quit;
        out.push_back(ev);
    };
    auto pointer = [&](InputEvent::Type type, int id, Vec2 pos) {
        ev.type = type;
        ev.pointerId = id;
        ev.position = pos;
        out.push_back(ev);
    };
    switch (e.type) {
        case SDL_QUIT:
            quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focused_ = false;
                    break;
                // A browser's page in a tab that is not in view (another tab, another app).
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    hidden_ = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                // Maximizing also takes a window out of the minimized state.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    break;
                default:
                    break;
            }
            updateActive(out);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            updateActive(out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            updateActive(out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send further key downs marked as repeats; only the first press
            // and the release go through.
            if (e.key.repeat) break;
            const char* name = SDL_GetScancodeName(e.key.keysym.scancode);
            // SDL names a scancode it does not know with an empty string, and an event without a
            // name could match no binding.
            if (!name || !*name) break;
            ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ev.key = name;
            out.push_back(ev);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                  : InputEvent::Type::PointerUp,
                    0, {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(InputEvent::Type::PointerMove, 0,
                    {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) break;  // a finger that went down before we were watching
            const auto type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                              : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                       : InputEvent::Type::PointerMove;
            // Finger positions are fractions of the window from 0 to 1, so they take the drawable
            // size directly and not sx and sy: 0.5 of 1600 pixels is 800.
            pointer(type, 1 + slot, {e.tfinger.x * drawableSize.x, e.tfinger.y * drawableSize.y});
            if (e.type == SDL_FINGERUP) {
                // The slot is freed after the event that reports it. Only free slots at the end
                // are dropped, since removing one in the middle would renumber fingers still down:
                // {7, -1, -1} shrinks to {7}, while {-1, 9} stays.
                fingers_[static_cast<size_t>(slot)] = -1;
                while (!fingers_.empty() && fingers_.back() == -1) fingers_.pop_back();
            }
            break;
        }
        default:
            break;
    }
}

bool SdlEventMapper::isKeyName(const std::string& name) {
    // The lookup ignores case; key events carry one spelling, which is what bindings compare.
    const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
    // The name goes to a scancode and back, and must return unchanged: "space" finds the key but
    // comes back as "Space", so it is refused.
    return code != SDL_SCANCODE_UNKNOWN && name == SDL_GetScancodeName(code);
}

}  // namespace engine
