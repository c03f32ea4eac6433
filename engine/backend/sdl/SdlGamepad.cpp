/*
 * Keeps the open SDL controllers in a map by instance id and turns their events into engine input
 * events. A device added event opens a controller and enters it in the map; button and axis events
 * count only for controllers found there, and rumble runs over the same entries. A device removed
 * event closes the controller and takes it out. The destructor closes those left and then stops
 * the subsystem the constructor started.
 */
#include "engine/backend/sdl/SdlGamepad.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The string goes into the input event as it stands, so a change here must be matched wherever
// these names are compared. For nullptr, map drops the event.
const char* buttonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return "A";
        case SDL_CONTROLLER_BUTTON_B:
            return "B";
        case SDL_CONTROLLER_BUTTON_X:
            return "X";
        case SDL_CONTROLLER_BUTTON_Y:
            return "Y";
        case SDL_CONTROLLER_BUTTON_BACK:
            return "Back";
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return "Guide";
        case SDL_CONTROLLER_BUTTON_START:
            return "Start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return "LeftStick";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return "RightStick";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return "LeftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return "RightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "DpadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "DpadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "DpadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "DpadRight";
        default:
            return nullptr;  // paddles, touchpads and the like
    }
}

// The triggers are axes and not buttons, unlike the shoulders above them, so they report a value
// and no press.
const char* axisName(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "LeftX";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "LeftY";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "RightX";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "RightY";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "LeftTrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "RightTrigger";
        default:
            return nullptr;
    }
}

}  // namespace

SdlGamepad::SdlGamepad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::warning(fmt::format("no gamepad support: {}", SDL_GetError()));
        return;
    }
    // Set only after a successful start, so that the destructor balances SDL's count of subsystem
    // starts.
    init_ = true;
}

SdlGamepad::~SdlGamepad() {
    // Controllers have to be closed while the subsystem is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (init_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepad::rumble(float strength, float seconds) {
    const float s = std::clamp(strength, 0.f, 1.f);
    // Clamped before the conversion, so the unsigned value cannot wrap: 0.25 seconds gives 250 ms,
    // 8 seconds gives 5000 and a negative time gives 0.
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.f, 5.f) * 1000.f);
    // The heavy low motor carries the strength; the light high one a little less, for a thud.
    const auto low = static_cast<Uint16>(s * 65535.f);
    // At strength 0.5 the low motor gets 32767 and the high one 19660.
    const auto high = static_cast<Uint16>(s * 0.6f * 65535.f);
    for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, low, high, ms);
}

// True means the event was a controller's, even if nothing was appended, as with a failed open or
// a button without a name.
bool SdlGamepad::map(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // SDL may announce a controller twice (at start and on the first poll).
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::warning(fmt::format("gamepad not opened: {}", SDL_GetError()));
                return true;
            }
            // In an added event the number is a device index, which can shift as devices come and
            // go. Later events carry the instance id, so that is the map's key.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (pads_.count(id)) {
                SDL_GameControllerClose(pad);  // drops the extra reference just taken
                return true;
            }
            pads_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            ev.type = InputEvent::Type::GamepadAdded;
            // SDL may have no name for the controller, and a string must not be made from a null
            // pointer.
            ev.key = name ? name : "gamepad";
            ev.device = id;
            out.push_back(ev);
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            // Here the event already carries the instance id. A controller that was never opened
            // is not in the map, so no removal is reported without an addition before it.
            auto it = pads_.find(e.cdevice.which);
            if (it == pads_.end()) return true;
            SDL_GameControllerClose(it->second);
            // The pointer is dead once closed; left in the map, it would be used by rumble and
            // closed again by the destructor.
            pads_.erase(it);
            ev.type = InputEvent::Type::GamepadRemoved;
            ev.device = e.cdevice.which;
            out.push_back(ev);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = buttonName(e.cbutton.button);
            if (!name || !pads_.count(e.cbutton.which)) return true;
            out.push_back(InputEvent::gamepadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN,
                                                    e.cbutton.which));
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const char* name = axisName(e.caxis.axis);
            if (!name || !pads_.count(e.caxis.which)) return true;
            // The raw range is -32768 to 32767, so the lowest value would come out just below -1
            // without the clamp.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.f, -1.f, 1.f);
            out.push_back(InputEvent::gamepadAxis(name, v, e.caxis.which));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

}  // namespace engine
