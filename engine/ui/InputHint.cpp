/*
 * Writes one of three strings into the Text on the same object, chosen by the last used device;
 * anything but gamepad or touch gets the keyboard string.
 */
#include "engine/ui/InputHint.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

void InputHint::show() {
    Text* text = gameObject().getComponent<Text>();
    if (!text) return;
    const Input::Device device = engine().input().lastDevice();
    const std::string& wanted = device == Input::Device::Gamepad ? gamepad
                                : device == Input::Device::Touch ? touch
                                                                 : keyboard;
    // Comparing first avoids rewriting the string every frame.
    if (text->text != wanted) text->text = wanted;
}

}  // namespace engine
