/*
 * Holds the working parts of the widgets: checks on loaded fields, slider values, bindings from
 * content to component operations, and the press cycle of a button. Bindings are read as text and
 * resolved later to a target and an operation; sliders and buttons then call them when their state
 * changes. A button counts its presses, since a pointer, a key and the pad may hold it together,
 * and UISystem pairs each press() with a release().
 */
#include "engine/ui/Widgets.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/Registry.h"
#include "engine/input/Gamepad.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Image::check(Image& i, LoadContext& ctx, const std::string& where) {
    if (i.fillMethod != "none" && i.fillMethod != "horizontal" && i.fillMethod != "vertical")
        ctx.error(where + "/fillMethod", "fillMethod is \"none\", \"horizontal\" or \"vertical\"");
}

void Text::check(Text& t, LoadContext& ctx, const std::string& where) {
    if (t.align != "left" && t.align != "center" && t.align != "right")
        ctx.error(where + "/align", "align is \"left\", \"center\" or \"right\"");
}

void Button::check(Button& b, LoadContext& ctx, const std::string& where) {
    if (!b.pad.empty() && !GamepadMapper::isButtonName(b.pad)) {
        std::string names;
        for (auto& n : GamepadMapper::buttonNames()) names += (names.empty() ? "" : ", ") + n;
        ctx.error(where + "/pad", "no gamepad button \"" + b.pad + "\" (one of " + names + ")");
    }
}

void Slider::setValue(float v) {
    // A negative maxValue would turn the range around, so it counts as 0.
    v = clampf(v, 0.f, std::max(0.f, maxValue));
    // An unchanged value calls nobody, so a handler that writes the same value back does not loop.
    if (v == value) return;
    value = v;
    for (auto& b : onValueChanged) b.call();
}

void Slider::setFromCanvasX(float x) {
    const float width = size.x * std::abs(transform().lossyScale().x);
    // A bar scaled to nothing has no positions to map, and the division below needs a width.
    if (width <= 0) return;
    const float left = transform().position().x - width * 0.5f;
    // For a bar 300 wide centred on 0 with maxValue 10, x = 75 gives (75 + 150) / 300 = 0.75 and a
    // value of 7.5. Dragging does not round to step.
    setValue(clampf((x - left) / width, 0.f, 1.f) * maxValue);
}

void Slider::nudge(int steps) {
    // Without a step, one nudge is a tenth of the range; setValue() stops it at the ends.
    const float s = step > 0 ? step : maxValue / 10;
    setValue(value + s * static_cast<float>(steps));
}

void OpBinding::call() const {
    // Does nothing when the target is gone or the binding was never resolved.
    if (Component* c = target.get(); c && op) op->call(*c);
}

void FieldCodec<OpBinding>::read(const nlohmann::json& j, OpBinding& out, LoadContext& ctx,
                                 const std::string& where) {
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("op") ||
        !j["op"].is_string()) {
        ctx.error(where, "a binding is {\"target\": \"object path\", \"op\": \"Operation\"}");
        return;
    }
    std::string path = j["target"], op = j["op"];
    std::string type =
        j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    // Looked up later because the target may not be loaded yet. The strings are copied, but out is
    // held by reference, so the binding must stay at its address until the deferred call has run.
    ctx.defer([&out, path, op, type, where](LoadContext& c) {
        GameObject* obj = c.findPath(path);
        if (!obj) {
            c.error(where + "/target", "no object at path \"" + path + "\"");
            return;
        }
        for (auto& comp : obj->components()) {
            const TypeInfo* t = comp->typeInfo();
            // Without a type, the first component that offers the operation is taken.
            if (!t || (!type.empty() && t->name != type)) continue;
            if (const OpInfo* info = t->findOp(op)) {
                out.target = Ref<Component>(comp.get());
                out.op = info;
                return;
            }
        }
        c.error(where + "/op",
                "no component of \"" + path + "\" offers the operation \"" + op + "\"");
    });
}

namespace {
constexpr float kPressedScale = 0.94f;
}

void Button::sink(bool down) {
    if (down == sunk_) return;
    sunk_ = down;
    Vec3& scale = transform().localScale;
    if (down) {
        restScale_ = scale;
        scale = {scale.x * kPressedScale, scale.y * kPressedScale, scale.z};
        // Kept so that letting go can tell whether something else changed the scale meanwhile.
        sunkScale_ = scale;
    } else if (scale == sunkScale_) {
        // Restores the stored scale rather than dividing, so repeated presses gather no rounding
        // error.
        scale = restScale_;
    } else {
        // Rescaled while held (the screen turned): keep that and undo only the press.
        scale = {scale.x / kPressedScale, scale.y / kPressedScale, scale.z};
    }
}

void Button::press() {
    if (!interactable) return;
    // A slider's bar stays put under the finger that drags it.
    const Slider* slider = gameObject().getComponent<Slider>();
    // The count rises for sliders too; only the first press sinks the button, while onPress runs
    // for each one.
    if (pressCount_++ == 0 && !(slider && slider->interactable)) sink(true);
    for (auto& b : onPress) b.call();
}

void Button::release(bool over) {
    // OnDisable() resets the count, so the late release of a button hidden while held ends here
    // without a click.
    if (pressCount_ == 0) return;
    // With a key and a finger on it, the first release lowers the count from 2 to 1: the button
    // stays sunk and onRelease waits, but onClick already runs if that release was over it.
    if (--pressCount_ == 0) {
        sink(false);
        for (auto& b : onRelease) b.call();
    }
    if (over && interactable)
        for (auto& b : onClick) b.call();
}

bool Button::boundTo(const std::string& keyName) const {
    if (keyName.empty()) return false;
    return key == keyName || std::find(altKeys.begin(), altKeys.end(), keyName) != altKeys.end();
}

void Button::OnEnable() {
    engine().ui().add(*this);
}

void Button::OnDisable() {
    // A button hidden while held still lets go, so nothing stays pressed behind a panel.
    if (pressCount_ > 0) {
        sink(false);
        // Reset before the callbacks, so a release() made from one of them returns early.
        pressCount_ = 0;
        for (auto& b : onRelease) b.call();
    }
    engine().ui().remove(*this);
}

}  // namespace engine
