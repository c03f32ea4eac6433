#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class Collider2D;

/// Finds trigger contacts that started this frame and reports them to both sides.
class Physics {
public:
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void step();
    [[nodiscard]] size_t colliderCount() const { return colliders_.size(); }

private:
    static uint64_t key(const Collider2D& a, const Collider2D& b);
    std::vector<Collider2D*> colliders_;
    std::unordered_set<uint64_t> touching_;
};

}  // namespace engine
