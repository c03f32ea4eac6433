#include "engine/ui/InputHint.h"

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace engine {

void InputHint::show() {
    Text* text = gameObject().getComponent<Text>();
    if (!text) return;
    switch (engine().input().lastDevice()) {
        case Input::Device::Gamepad:
            text->text = gamepad;
            break;
        case Input::Device::Touch:
            text->text = touch;
            break;
        default:
            text->text = keyboard;
            break;
    }
}

}  // namespace engine
