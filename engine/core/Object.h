#pragma once

#include <cstdint>
#include <memory>

namespace engine {

/// Base of everything a Ref can point at. Owns a lifetime token that Refs watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the whole run; never reused.
    [[nodiscard]] uint64_t instanceId() const noexcept { return id_; }
    /// Watch this to learn when the object is gone.
    [[nodiscard]] std::weak_ptr<const Object*> lifetime() const noexcept { return token_; }

private:
    uint64_t id_;
    std::shared_ptr<const Object*> token_;
};

}  // namespace engine
