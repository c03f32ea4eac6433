#include "engine/ui/Widgets.h"

#include "engine/Engine.h"
#include "engine/content/Registry.h"

namespace engine {

void Image::check(Image& i, LoadContext& ctx, const std::string& where) {
    if (i.fillMethod != "none" && i.fillMethod != "horizontal" && i.fillMethod != "vertical")
        ctx.error(where + "/fillMethod", "fillMethod is \"none\", \"horizontal\" or \"vertical\"");
}

void Text::check(Text& t, LoadContext& ctx, const std::string& where) {
    if (t.align != "left" && t.align != "center" && t.align != "right")
        ctx.error(where + "/align", "align is \"left\", \"center\" or \"right\"");
}

void OpBinding::call() const {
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
    std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    ctx.defer([&out, path, op, type, where](LoadContext& c) {
        GameObject* obj = c.findPath(path);
        if (!obj) {
            c.error(where + "/target", "no object at path \"" + path + "\"");
            return;
        }
        for (auto& comp : obj->components()) {
            const TypeInfo* t = comp->typeInfo();
            if (!t || (!type.empty() && t->name != type)) continue;
            if (const OpInfo* info = t->findOp(op)) {
                out.target = Ref<Component>(comp.get());
                out.op = info;
                return;
            }
        }
        c.error(where + "/op", "no component of \"" + path + "\" offers the operation \"" + op + "\"");
    });
}

void Button::press() {
    if (!interactable) return;
    if (pressCount_++ == 0) {
        restScale_ = transform().localScale;
        transform().localScale = {restScale_.x * 0.94f, restScale_.y * 0.94f, restScale_.z};
    }
    for (auto& b : onPress) b.call();
}

void Button::release(bool over) {
    if (pressCount_ == 0) return;
    if (--pressCount_ == 0) transform().localScale = restScale_;
    for (auto& b : onRelease) b.call();
    if (over && interactable)
        for (auto& b : onClick) b.call();
}

void Button::OnEnable() { engine().ui().add(*this); }

void Button::OnDisable() {
    // A button hidden while held still lets go, so nothing stays pressed behind a panel.
    if (pressCount_ > 0) {
        transform().localScale = restScale_;
        pressCount_ = 0;
        for (auto& b : onRelease) b.call();
    }
    engine().ui().remove(*this);
}

}  // namespace engine
