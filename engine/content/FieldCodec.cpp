/*
 * Turns JSON values into typed component fields, one read function per field type. Each read
 * checks the value's shape and then either fills out or reports one error to the load context
 * under where, so loading can go on and gather further problems. The numeric types share two
 * range-checked helpers, while sprites, sounds, controllers and templates are looked up by name in
 * the context's content. References to game objects are handed to the context as deferred work and
 * resolved by path in that callback.
 */
#include "engine/content/FieldCodec.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/content/Content.h"
#include "engine/scene/GameObject.h"

namespace engine {

using nlohmann::json;

namespace {

// No designer number of this game comes near: past it a value is a slip of the keyboard (1e308
// as a speed), and a float would lose every fraction.
constexpr double kMaxDesignerNumber = 1e6;

// A whole number that fits an int: no silent wrap (4294967297 is not 1) and no fraction.
bool readWhole(const json& j, int& out) {
    // A double holds every int exactly. Larger 64-bit values may be rounded here, but they stay
    // far outside the int range and are still refused below. 3.0 passes as 3, while 3.5 fails the
    // floor test.
    double v = 0;
    if (j.is_number_unsigned())
        v = static_cast<double>(j.get<uint64_t>());
    else if (j.is_number_integer())
        v = static_cast<double>(j.get<int64_t>());
    else if (j.is_number_float())
        v = j.get<double>();
    else
        return false;
    // The range test has to come before the cast, because converting an out-of-range double to int
    // is undefined behaviour.
    if (!std::isfinite(v) || v != std::floor(v) || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// Both limits are inclusive: 1000000 passes, 1000001 does not. out is written only on success, so
// callers can keep a default in it.
bool readDesignerNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::abs(v) > kMaxDesignerNumber) return false;
    out = static_cast<float>(v);
    return true;
}

// The message depends on the kind of failure: 2.5 is a number and gets the range text, while "2"
// in quotes gets "expected an integer".
void FieldCodec<int>::read(const json& j, int& out, LoadContext& ctx, const std::string& where) {
    if (!readWhole(j, out))
        ctx.error(where, j.is_number() ? "expected a whole number from -2147483648 to 2147483647"
                                       : "expected an integer");
}

void FieldCodec<float>::read(const json& j, float& out, LoadContext& ctx,
                             const std::string& where) {
    if (!readDesignerNumber(j, out))
        ctx.error(where, j.is_number() ? "expected a number from -1000000 to 1000000"
                                       : "expected a number");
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
    // Read into a local first, so that [1, "x"] leaves out wholly unchanged instead of half
    // written.
    Vec2 v;
    if (j.is_array() && j.size() == 2 && readDesignerNumber(j[0], v.x) &&
        readDesignerNumber(j[1], v.y))
        out = v;
    else
        ctx.error(where, "expected [x, y], each from -1000000 to 1000000");
}

void FieldCodec<Vec3>::read(const json& j, Vec3& out, LoadContext& ctx, const std::string& where) {
    // With two elements z keeps the value of a fresh Vec3, not the z that out held before.
    Vec3 v;
    if (j.is_array() && (j.size() == 2 || j.size() == 3) && readDesignerNumber(j[0], v.x) &&
        readDesignerNumber(j[1], v.y) && (j.size() == 2 || readDesignerNumber(j[2], v.z)))
        out = v;
    else
        ctx.error(where, "expected [x, y] or [x, y, z], each from -1000000 to 1000000");
}

void FieldCodec<Color>::read(const json& j, Color& out, LoadContext& ctx,
                             const std::string& where) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The size tests count the '#', so 7 means six hex digits and 9 means eight. "#ff8000"
        // gives 255, 128, 0 with alpha 255.
        unsigned r = 0, g = 0, b = 0, a = 255;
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
        // Alpha stays 1 when only three numbers are given.
        float c[4] = {0, 0, 0, 1};
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) ok = ok && readDesignerNumber(j[i], c[i]);
        if (ok) {
            out = {c[0], c[1], c[2], c[3]};
            return;
        }
    }
    // Shared by every refused form: a string of the wrong length or digits, an array of the wrong
    // size or with a bad element, and any other JSON type.
    ctx.error(where, "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)] in 0..1");
}

void FieldCodec<TemplateRef>::read(const json& j, TemplateRef& out, LoadContext& ctx,
                                   const std::string& where) {
    if (!j.is_string()) {
        ctx.error(where, "expected a template name");
        return;
    }
    std::string name = j.get<std::string>();
    // The lookup only proves that the template exists. The name is stored rather than the tree,
    // whose pointer is valid only until the next letGoOfTrees.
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
    // Assigned before the test, so an unknown name leaves the asset null, whereas a value that is
    // not a string leaves out as it was.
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
    // Null can also mean a damaged controller in a pack: controllerFromPack logs the cause, and
    // the error here names the field that wanted it.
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
    // out is captured by reference, so the field must stay at the same address until the callback
    // has run. path and where are copied because they may be gone by then.
    ctx.defer([&out, path, where](LoadContext& c) {
        if (GameObject* obj = detail::resolvePath(path, c, where)) out = Ref<GameObject>(obj);
    });
}

namespace detail {
// j must hold a string, or get throws. A null result has already been reported, so callers only
// need to skip the assignment.
GameObject* resolvePath(const json& j, LoadContext& ctx, const std::string& where) {
    std::string path = j.get<std::string>();
    GameObject* obj = ctx.findPath(path);
    if (!obj) ctx.error(where, "no object at path \"" + path + "\"");
    return obj;
}
}  // namespace detail

}  // namespace engine
