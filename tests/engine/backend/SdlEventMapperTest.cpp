/*
 * Checks how SdlEventMapper turns raw SDL events into the engine's InputEvents. Small builders
 * fill in just the SDL fields a test needs, and the fixture feeds the events in order to one
 * mapper and collects what comes out. The mapper remembers fingers and focus from one event to the
 * next, so the order of events matters, and so does the state left by an earlier run in the same
 * test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlEventMapper.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

// Sets the scancode, the physical key position, and leaves the layout-dependent keycode at zero.
SDL_Event key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// SDL_Event is a union, so the position has to go into the member that belongs to the type: motion
// for moves, button for presses and releases. For a move the button argument is ignored.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        e.button.button = button;
    }
    return e;
}
// SDL gives finger positions as fractions of the window, from 0 to 1, not as points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// GoogleTest builds a new fixture for each test, so a test starts with a fresh mapper, while
// several calls to run within one test share it.
class SdlEventMapperTest : public ::testing::Test {
protected:
    /// Maps events on a window of 500x300 points drawn at 1000x600 pixels (high-DPI).
    std::vector<InputEvent> run(std::initializer_list<SDL_Event> events) {
        std::vector<InputEvent> out;
        // Mouse points are scaled by drawable over window size, here 2 both ways, so (100, 50)
        // becomes (200, 100). Finger fractions are multiplied by the drawable size, so (0.25, 0.5)
        // becomes (250, 300).
        for (const SDL_Event& e : events) mapper_.map(e, {500, 300}, {1000, 600}, out);
        return out;
    }
    SdlEventMapper mapper_;
};

TEST_F(SdlEventMapperTest, KeysByNameWithoutRepeats) {
    auto out = run({key(SDL_KEYDOWN, SDL_SCANCODE_A), key(SDL_KEYDOWN, SDL_SCANCODE_A, true),
                    key(SDL_KEYUP, SDL_SCANCODE_A), key(SDL_KEYDOWN, SDL_SCANCODE_SPACE),
                    key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE),
                    key(SDL_KEYDOWN, SDL_SCANCODE_F11), key(SDL_KEYDOWN, SDL_SCANCODE_1)});
    std::vector<std::string> names;
    // Folds direction and key name into one string, so a single comparison covers order, names and
    // the dropped repeat: eight events in, seven out.
    for (auto& ev : out) names.push_back((ev.type == Type::KeyDown ? "+" : "-") + ev.key);
    EXPECT_EQ(names,
              (std::vector<std::string>{"+A", "-A", "+Space", "+Left", "+Escape", "+F11", "+1"}));
}

TEST_F(SdlEventMapperTest, MouseIsPointerZeroInDrawablePixels) {
    auto out = run({mouse(SDL_MOUSEBUTTONDOWN, 100, 50), mouse(SDL_MOUSEMOTION, 120, 60),
                    mouse(SDL_MOUSEBUTTONUP, 130, 70),
                    // right button, and SDL's mouse copies of touches, are not pointers
                    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
                    mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID)});
    // Fatal, because the lines below index the first three entries.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].type, Type::PointerDown);
    EXPECT_EQ(out[0].position, Vec2(200, 100));
    EXPECT_EQ(out[1].type, Type::PointerMove);
    EXPECT_EQ(out[1].position, Vec2(240, 120));
    EXPECT_EQ(out[2].type, Type::PointerUp);
    for (auto& ev : out) EXPECT_EQ(ev.pointerId, 0);
}

TEST_F(SdlEventMapperTest, FingersTakeTheLowestFreeTouchSlot) {
    // Finger 777 takes slot 1 and 42 takes slot 2. Lifting 777 frees slot 1, which finger 9 then
    // gets although 42 is still down. Slots start at 1 because 0 is the mouse.
    auto out =
        run({finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f),
             finger(SDL_FINGERMOTION, 777, 0.75f, 0.5f), finger(SDL_FINGERUP, 777, 0.75f, 0.5f),
             finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f),
             finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f)});  // never went down: ignored
    struct Want {
        Type type;
        int id;
        Vec2 pos;
    };
    const std::vector<Want> want{{Type::PointerDown, 1, {500, 300}},
                                 {Type::PointerDown, 2, {250, 300}},
                                 {Type::PointerMove, 1, {750, 300}},
                                 {Type::PointerUp, 1, {750, 300}},
                                 {Type::PointerDown, 1, {100, 60}}};
    ASSERT_EQ(out.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].type, want[i].type);
        EXPECT_EQ(out[i].pointerId, want[i].id);
        // Compared with a tolerance, since fractions such as 0.1f have no exact binary form.
        EXPECT_NEAR(out[i].position.x, want[i].pos.x, 0.01f);
        EXPECT_NEAR(out[i].position.y, want[i].pos.y, 0.01f);
    }
}

// The runs here share one mapper, so each focus sequence must end with focus regained, or the next
// loss would not count as a change.
TEST_F(SdlEventMapperTest, FocusChangesReportedOncePerChange) {
    auto types = [](const std::vector<InputEvent>& evs) {
        std::vector<Type> t;
        for (auto& e : evs) t.push_back(e.type);
        return t;
    };
    // Minimizing drops focus too: one pause, and one resume when both are back.
    EXPECT_EQ(types(run({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
                         window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)})),
              (std::vector<Type>{Type::FocusLost, Type::FocusGained}));
    EXPECT_EQ(types(run({plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND)})),
              (std::vector<Type>{Type::FocusLost, Type::FocusGained}));
    // A browser tab out of view (the page hidden) while it keeps the focus, then back.
    EXPECT_EQ(types(run({window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_FOCUS_LOST),
                         window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_FOCUS_GAINED)})),
              (std::vector<Type>{Type::FocusLost, Type::FocusGained}));
    // SDL by default follows the closing of the last window with SDL_QUIT, so reporting both would
    // ask to quit twice.
    EXPECT_EQ(types(run({window(SDL_WINDOWEVENT_CLOSE), plain(SDL_QUIT)})),
              (std::vector<Type>{Type::Quit}));
}

}  // namespace
