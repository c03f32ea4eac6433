#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/Assets.h"
#include "engine/content/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace engine {

class GameObject;
class Component;
struct OpBinding;

/// How a designer field of type T is read from JSON. Specialise it for new field types.
/// Errors go to the context with the field's place; the field keeps its default then.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

#define LF_DECLARE_CODEC(T)                                                 \
    template <>                                                             \
    struct FieldCodec<T> {                                                  \
        static void read(const nlohmann::json& j, T& out, LoadContext& ctx, \
                         const std::string& where);                         \
    }

LF_DECLARE_CODEC(int);
LF_DECLARE_CODEC(float);
LF_DECLARE_CODEC(bool);
LF_DECLARE_CODEC(std::string);
LF_DECLARE_CODEC(Vec2);
LF_DECLARE_CODEC(Vec3);
LF_DECLARE_CODEC(Color);
LF_DECLARE_CODEC(TemplateRef);
LF_DECLARE_CODEC(SpriteRef);
LF_DECLARE_CODEC(ClipRef);
LF_DECLARE_CODEC(ControllerRef);
LF_DECLARE_CODEC(Ref<GameObject>);
/// {"target": "object path", "op": "Operation"} (engine/ui/Button.h).
LF_DECLARE_CODEC(OpBinding);
#undef LF_DECLARE_CODEC

/// A finite designer number of sane size (at most a million either way); false for anything
/// else (a text, 1e308, an overflow to infinity).
[[nodiscard]] bool readDesignerNumber(const nlohmann::json& j, float& out);

namespace detail {
/// Finds the object a path names, reporting a dangling path.
GameObject* resolvePath(const nlohmann::json& j, LoadContext& ctx, const std::string& where);
}  // namespace detail

/// A link to a component: the path of its object; the component of type C found on it.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const nlohmann::json& j, Ref<C>& out, LoadContext& ctx,
                     const std::string& where) {
        if (!j.is_string()) {
            ctx.error(where, "expected an object path (string)");
            return;
        }
        std::string path = j.get<std::string>();
        ctx.defer([&out, path, where](LoadContext& c) {
            GameObject* obj = detail::resolvePath(path, c, where);
            if (!obj) return;
            C* comp = obj->template getComponent<C>();
            if (!comp) {
                c.error(where, "object \"" + path + "\" has no component of the linked type");
                return;
            }
            out = Ref<C>(comp);
        });
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& j, std::vector<T>& out, LoadContext& ctx,
                     const std::string& where) {
        if (!j.is_array()) {
            ctx.error(where, "expected an array");
            return;
        }
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::read(j[i], out[i], ctx, where + "/" + std::to_string(i));
    }
};

}  // namespace engine
