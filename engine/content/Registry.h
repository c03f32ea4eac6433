#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/core/Names.h"
#include "engine/scene/Component.h"

namespace engine {

class LoadContext;

/// A designer field: how content fills it.
struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&, LoadContext&, const std::string& where)>
        read;
};

/// An operation that content (animation events, buttons, delayed calls) may call by name.
struct OpInfo {
    std::string name;
    std::function<void(Component&)> call;
};

/// The names a component type uses in code, declared with its registration. The content check
/// resolves each against the content wherever the type is placed: the parameters against the
/// animator controller they are set on, pools and tags against settings.json's lists, scenes
/// against the build order.
struct DeclaredNames {
    /// Parameters set on the Animator of the component's own object.
    std::vector<AnimParam> parameters;
    /// Parameters set on the animator a field links to, or on the object's own Animator only
    /// while a flag field is set (a kind of bullet that has one).
    struct Linked {
        std::string field;
        std::string animatorName;  ///< for messages: "the Animator hit_Ani names"
        std::function<bool(Component&)> applies;
        std::function<Component*(Component&)> animator;
        std::vector<AnimParam> parameters;
    };
    std::vector<Linked> linkedParameters;
    std::vector<PoolName> pools;  ///< spawned into or returned to
    std::vector<Tag> tags;        ///< compared with or searched for
    std::vector<SceneName> scenes;
    std::vector<PrefKey> keys;  ///< read or written

    [[nodiscard]] bool empty() const {
        return parameters.empty() && linkedParameters.empty() && pools.empty() && tags.empty() &&
               scenes.empty() && keys.empty();
    }
};

/// What the engine knows of a component type.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    int executionOrder = 0;
    /// The type has its own Update / LateUpdate (or Start): the lifecycle calls it each frame.
    /// A passive one (a picture, a text, a button, a collider) is never polled, so a hidden
    /// panel full of them costs the frame nothing.
    bool updates = true;
    bool lateUpdates = true;
    bool starts = true;
    /// Checks that need the whole object in place (after every link resolved).
    std::function<void(Component&, LoadContext&, const std::string& where)> validate;
    /// Names its code uses (a base type's are declared on the base).
    DeclaredNames names;

    /// This type's declarations and its bases'.
    [[nodiscard]] bool declaresNames() const;

    [[nodiscard]] const FieldInfo* findField(const std::string& n) const;
    [[nodiscard]] const OpInfo* findOp(const std::string& n) const;
    [[nodiscard]] bool isA(const TypeInfo* other) const;
};

template <class T>
class TypeBuilder;

/// The table of component types that content may name, with their fields and operations.
class Registry {
public:
    template <class T>
    TypeBuilder<T> add(const std::string& name);

    [[nodiscard]] const TypeInfo* find(const std::string& name) const;
    template <class T>
    [[nodiscard]] const TypeInfo* of() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : it->second;
    }
    /// Fills in the type of a component made in code.
    void bindType(Component& c) const;
    [[nodiscard]] int executionOrder(const Component& c) const {
        return c.typeInfo() ? c.typeInfo()->executionOrder : 0;
    }
    /// The operation named `op` on c's type (or a base), or nullptr.
    [[nodiscard]] const OpInfo* findOp(const Component& c, const std::string& op) const;
    /// Calls an operation by name; false when the component's type has none of that name.
    bool call(Component& c, const std::string& op) const;

    [[nodiscard]] std::vector<std::string> typeNames() const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
public:
    TypeBuilder(Registry& r, TypeInfo& info) : registry_(r), info_(info) {}

    /// A member of T or of one of its bases.
    template <class M, class C>
    TypeBuilder& field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({name, [member](Component& c, const nlohmann::json& j,
                                               LoadContext& ctx, const std::string& where) {
                                    FieldCodec<M>::read(j, static_cast<T&>(c).*member, ctx, where);
                                }});
        return *this;
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)()) {
        info_.ops.push_back({name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& executionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }
    /// Inherit the fields and operations of a registered base type.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = registry_.template of<B>();
        if (info_.base) info_.executionOrder = info_.base->executionOrder;
        return *this;
    }
    /// Animator parameters the type sets on its own object's Animator.
    TypeBuilder& sets(std::initializer_list<AnimParam> parameters) {
        append(info_.names.parameters, parameters);
        return *this;
    }
    /// Animator parameters the type sets on the animator its field `fieldName` links to.
    template <class A, class C>
    TypeBuilder& sets(const std::string& fieldName, Ref<A> C::*link,
                      std::initializer_list<AnimParam> parameters) {
        static_assert(std::is_base_of_v<C, T>);
        // An empty link is set nothing on.
        info_.names.linkedParameters.push_back(
            {fieldName, "the Animator " + fieldName + " names",
             [link](Component& c) { return static_cast<bool>(static_cast<T&>(c).*link); },
             [link](Component& c) -> Component* { return (static_cast<T&>(c).*link).get(); },
             std::vector<AnimParam>(parameters)});
        return *this;
    }
    /// Animator parameters the type sets on its own object's Animator while its flag field
    /// `fieldName` is true.
    template <class C>
    TypeBuilder& setsIf(const std::string& fieldName, bool C::*flag,
                        std::initializer_list<AnimParam> parameters);
    TypeBuilder& spawns(std::initializer_list<PoolName> pools) {
        append(info_.names.pools, pools);
        return *this;
    }
    TypeBuilder& matches(std::initializer_list<Tag> tags) {
        append(info_.names.tags, tags);
        return *this;
    }
    TypeBuilder& loads(std::initializer_list<SceneName> scenes) {
        append(info_.names.scenes, scenes);
        return *this;
    }
    TypeBuilder& keeps(std::initializer_list<PrefKey> keys) {
        append(info_.names.keys, keys);
        return *this;
    }
    TypeBuilder& validate(std::function<void(T&, LoadContext&, const std::string&)> check) {
        info_.validate = [check](Component& c, LoadContext& ctx, const std::string& where) {
            check(static_cast<T&>(c), ctx, where);
        };
        return *this;
    }

private:
    template <class N>
    static void append(std::vector<N>& to, std::initializer_list<N> names) {
        to.insert(to.end(), names.begin(), names.end());
    }

    Registry& registry_;
    TypeInfo& info_;
};

/// The Animator of c's object (defined with the check, which knows the Animator).
Component* ownAnimator(Component& c);

template <class T>
template <class C>
TypeBuilder<T>& TypeBuilder<T>::setsIf(const std::string& fieldName, bool C::*flag,
                                       std::initializer_list<AnimParam> parameters) {
    static_assert(std::is_base_of_v<C, T>);
    info_.names.linkedParameters.push_back(
        {fieldName, "its object's Animator (" + fieldName + " is set)",
         [flag](Component& c) { return static_cast<T&>(c).*flag; }, &ownAnimator,
         std::vector<AnimParam>(parameters)});
    return *this;
}

template <class T>
TypeBuilder<T> Registry::add(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    if constexpr (std::is_default_constructible_v<T>)
        info->create = [] { return std::make_unique<T>(); };
    // A hook T only inherits has Component's own (empty) type.
    using Hook = void (Component::*)();
    info->updates = !std::is_same_v<decltype(&T::Update), Hook>;
    info->lateUpdates = !std::is_same_v<decltype(&T::LateUpdate), Hook>;
    info->starts = !std::is_same_v<decltype(&T::Start), Hook> || info->updates || info->lateUpdates;
    TypeInfo& ref = *info;
    byName_[name] = std::move(info);
    byType_[std::type_index(typeid(T))] = &ref;
    return TypeBuilder<T>(*this, ref);
}

}  // namespace engine
