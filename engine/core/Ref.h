#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

/// A weak, checked reference. Reads as empty once its target is destroyed; never dangles.
/// Use it for every link that may outlive its target (designer links, singletons, listeners).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) {
            lifetime_ = static_cast<const Object*>(target)->lifetime();
        } else {
            lifetime_.reset();
        }
    }

    /// The target, or nullptr when it was never set or has been destroyed.
    [[nodiscard]] T* get() const noexcept { return lifetime_.expired() ? nullptr : ptr_; }
    [[nodiscard]] explicit operator bool() const noexcept { return get() != nullptr; }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    [[nodiscard]] bool operator==(const Ref& o) const noexcept { return get() == o.get(); }
    [[nodiscard]] bool operator==(std::nullptr_t) const noexcept { return get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const Object*> lifetime_;
};

}  // namespace engine
