// Plugs SDL's virtual controller in and out, so no real gamepad is needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlGamepad.h"
#include "engine/core/Log.h"

using namespace engine;
using T = InputEvent::Type;

namespace {

class SdlGamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        pad_ = std::make_unique<SdlGamepad>();
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no controller support";
#ifdef __EMSCRIPTEN__
        // There every pad, a virtual one too, is read in the browser's standard button order.
        GTEST_SKIP() << "the web maps pads by the browser's standard layout";
#endif
    }
    void TearDown() override {
        unplug();
        pad_.reset();
    }

    /// A virtual controller with every standard button and axis.
    void plug() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }
    /// Every event since the last poll, as the engine sees them.
    std::vector<InputEvent> poll() {
        SDL_JoystickUpdate();
        std::vector<InputEvent> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) pad_->map(e, out);
        return out;
    }

    std::unique_ptr<SdlGamepad> pad_;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SdlGamepadTest, PluggedInControllerReportsButtonsAndAxesUntilPulledOut) {
    plug();
    auto added = poll();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].type, T::GamepadAdded);
    EXPECT_EQ(added[0].key, "Test Pad");
    EXPECT_EQ(pad_->connected(), 1);
    const int device = added[0].device;

    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, "A"}, Case{SDL_CONTROLLER_BUTTON_START, "Start"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DpadLeft"},
          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"}}) {
        SDL_JoystickSetVirtualButton(joystick_, c.button, SDL_PRESSED);
        auto down = poll();
        SDL_JoystickSetVirtualButton(joystick_, c.button, SDL_RELEASED);
        auto up = poll();
        ASSERT_EQ(down.size(), 1u) << c.name;
        EXPECT_EQ(down[0].type, T::GamepadButtonDown) << c.name;
        EXPECT_EQ(down[0].key, c.name);
        EXPECT_EQ(down[0].device, device);
        ASSERT_EQ(up.size(), 1u) << c.name;
        EXPECT_EQ(up[0].type, T::GamepadButtonUp) << c.name;
    }

    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    auto axis = poll();
    ASSERT_EQ(axis.size(), 1u);
    EXPECT_EQ(axis[0].type, T::GamepadAxis);
    EXPECT_EQ(axis[0].key, "LeftX");
    EXPECT_FLOAT_EQ(axis[0].value, -1.f);

    unplug();
    auto removed = poll();
    // SDL lets the held stick go back to rest before it reports the controller gone.
    ASSERT_FALSE(removed.empty());
    for (size_t i = 0; i + 1 < removed.size(); ++i) EXPECT_EQ(removed[i].value, 0.f);
    EXPECT_EQ(removed.back().type, T::GamepadRemoved);
    EXPECT_EQ(removed.back().device, device);
    EXPECT_EQ(pad_->connected(), 0);

    // Plugged in again while running: picked up as a new controller.
    plug();
    auto again = poll();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].type, T::GamepadAdded);
    EXPECT_EQ(pad_->connected(), 1);
}

}  // namespace
