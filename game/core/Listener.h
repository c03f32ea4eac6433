#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

namespace detail {
template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)()> {
    using type = C;
};
}  // namespace detail

/// A parameterless handler bound to a receiving component. Two listeners made from the same
/// object and the same operation are equal, so a fresh one can unsubscribe an earlier one.
class Listener {
public:
    /// Listener::of<&GemValueUI::UpdateGemUI>(this)
    template <auto Method>
    [[nodiscard]] static Listener of(typename detail::MemberOf<decltype(Method)>::type* receiver) {
        using C = typename detail::MemberOf<decltype(Method)>::type;
        Listener l;
        l.receiver_ = engine::Ref<engine::Component>(receiver);
        l.receiverId_ = receiver ? receiver->instanceId() : 0;
        l.thunk_ = &call<C, Method>;
        return l;
    }

    [[nodiscard]] bool operator==(const Listener& o) const {
        return receiverId_ == o.receiverId_ && thunk_ == o.thunk_;
    }
    /// False when the receiving object has been destroyed.
    [[nodiscard]] bool alive() const { return static_cast<bool>(receiver_); }
    void invoke() const {
        if (engine::Component* c = receiver_.get()) thunk_(*c);
    }

private:
    template <class C, auto Method>
    static void call(engine::Component& c) {
        (static_cast<C&>(c).*Method)();
    }

    engine::Ref<engine::Component> receiver_;
    uint64_t receiverId_ = 0;
    void (*thunk_)(engine::Component&) = nullptr;
};

}  // namespace game
