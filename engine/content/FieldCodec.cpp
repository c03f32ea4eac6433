/*
 * Checks the shape of a JSON value and converts it into a typed field, reporting a mismatch to the
 * LoadContext. Plain values are written at once. Template, sprite, sound and controller names are
 * looked up in Content while reading, so Content must already hold them. Object links are queued
 * with defer and resolved through resolvePath later, once the objects they name exist.
 */
#include "engine/content/FieldCodec.h"

#include <cstdio>

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"

namespace engine {

using nlohmann::json;

// A float is taken if it has no fraction: 3.0 reads as 3, while 3.5 is reported and out keeps its
// value.
void FieldCodec<int>::read(const json& j, int& out, LoadContext& ctx, const std::string& where) {
    if (j.is_number_integer())
        out = j.get<int>();
    else if (j.is_number_float() && j.get<double>() == static_cast<int>(j.get<double>()))
        out = j.get<int>();
    else
        ctx.error(where, "expected an integer");
}

void FieldCodec<float>::read(const json& j, float& out, LoadContext& ctx,
                             const std::string& where) {
    if (j.is_number())
        out = j.get<float>();
    else
        ctx.error(where, "expected a number");
}

void FieldCodec<bool>::read(const json& j, bool& out, LoadContext& ctx, const std::string& where) {
    if (j.is_boolean())
        out = j.get<bool>();
    else
        ctx.error(where, "expected true or false");
}

void FieldCodec<std::string>::read(const json& j, std::string& out, LoadContext& ctx,
                                   const std::string& where) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        ctx.error(where, "expected a string");
}

void FieldCodec<Vec2>::read(const json& j, Vec2& out, LoadContext& ctx, const std::string& where) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        out = {j[0].get<float>(), j[1].get<float>()};
    else
        ctx.error(where, "expected [x, y]");
}

// Two numbers give z = 0, so a caller that needs another default, such as scale, must correct z
// afterwards. The size test comes before j[2] because indexing a const array past its end is
// undefined.
void FieldCodec<Vec3>::read(const json& j, Vec3& out, LoadContext& ctx, const std::string& where) {
    if (j.is_array() && (j.size() == 2 || j.size() == 3) && j[0].is_number() && j[1].is_number() &&
        (j.size() == 2 || j[2].is_number()))
        out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.f};
    else
        ctx.error(where, "expected [x, y] or [x, y, z]");
}

void FieldCodec<Color>::read(const json& j, Color& out, LoadContext& ctx,
                             const std::string& where) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length counts the '#', which sscanf is made to skip. Each %2x takes up to two hex
        // digits, so "#ff8000" gives r 255, g 128, b 0, with alpha fixed at 255. A string that
        // fits neither form falls through to the error at the end.
        if (s.size() == 7 && s[0] == '#' &&
            std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
            out = Color::rgba8(r, g, b, 255);
            return;
        }
        if (s.size() == 9 && s[0] == '#' &&
            std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4) {
            out = Color::rgba8(r, g, b, a);
            return;
        }
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Every element is tested before one is converted, since get<float> throws on a string,
        // for example. Three numbers give alpha 1.
        bool ok = true;
        for (auto& v : j) ok = ok && v.is_number();
        if (ok) {
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                   j.size() == 4 ? j[3].get<float>() : 1.f};
            return;
        }
    }
    ctx.error(where, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1");
}

void FieldCodec<TemplateRef>::read(const json& j, TemplateRef& out, LoadContext& ctx,
                                   const std::string& where) {
    if (!j.is_string()) {
        ctx.error(where, "expected a template name");
        return;
    }
    std::string name = j.get<std::string>();
    // Just the name is kept and nothing is built here, so a template can refer to itself without
    // recursion.
    if (!ctx.content().objectTemplate(name)) {
        ctx.error(where, "no template named \"" + name + "\" (templates/" + name + ".json)");
        return;
    }
    out.name = name;
}

void FieldCodec<SpriteRef>::read(const json& j, SpriteRef& out, LoadContext& ctx,
                                 const std::string& where) {
    if (!j.is_string()) {
        ctx.error(where, "expected a sprite name");
        return;
    }
    std::string name = j.get<std::string>();
    // The result is stored before it is tested, so an unknown name leaves asset null, while a
    // value that is not a string leaves it as it was. Sounds and controllers below work the same
    // way.
    out.asset = ctx.content().sprite(name);
    if (!out.asset)
        ctx.error(where, "no sprite named \"" + name + "\" (sprites/" + name + ".svg or .png)");
}

void FieldCodec<ClipRef>::read(const json& j, ClipRef& out, LoadContext& ctx,
                               const std::string& where) {
    if (!j.is_string()) {
        ctx.error(where, "expected a sound name");
        return;
    }
    std::string name = j.get<std::string>();
    out.clip = ctx.content().clip(name);
    if (!out.clip) ctx.error(where, "no sound named \"" + name + "\" (sounds/" + name + ".json)");
}

void FieldCodec<ControllerRef>::read(const json& j, ControllerRef& out, LoadContext& ctx,
                                     const std::string& where) {
    if (!j.is_string()) {
        ctx.error(where, "expected an animation controller name");
        return;
    }
    std::string name = j.get<std::string>();
    out.controller = ctx.content().controller(name);
    if (!out.controller)
        ctx.error(where,
                  "no animation controller named \"" + name + "\" (animations/" + name + ".json)");
}

void FieldCodec<Ref<GameObject>>::read(const json& j, Ref<GameObject>& out, LoadContext& ctx,
                                       const std::string& where) {
    if (!j.is_string()) {
        ctx.error(where, "expected an object path (string)");
        return;
    }
    std::string path = j.get<std::string>();
    // The named object may come later in the file, so the lookup waits. The job writes through a
    // reference to out, so the field must stay at the same address until then; path and where are
    // copied because they may not outlive this call.
    ctx.defer([&out, path, where](LoadContext& c) {
        if (GameObject* obj = detail::resolvePath(path, c, where)) out = Ref<GameObject>(obj);
    });
}

namespace detail {
// j must hold a string, as get throws otherwise. On null the error is already reported, so callers
// just leave the link unchanged.
GameObject* resolvePath(const json& j, LoadContext& ctx, const std::string& where) {
    std::string path = j.get<std::string>();
    GameObject* obj = ctx.findPath(path);
    if (!obj) ctx.error(where, "no object at path \"" + path + "\"");
    return obj;
}
}  // namespace detail

}  // namespace engine
