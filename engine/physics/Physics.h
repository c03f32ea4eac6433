#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

/// Finds trigger contacts that started this frame and reports them to both sides. Pairs are
/// found by sorting the boxes along x and sweeping (a lane is long and low), so the work grows
/// with the number of colliders and of actual overlaps, not with every pair. Contacts are
/// reported in the order of the colliders' enabling, pair by pair, as a check of every pair
/// would find them.
class Physics {
public:
    void add(Collider2D& c);
    void remove(Collider2D& c);
    void step();
    [[nodiscard]] size_t colliderCount() const { return colliders_.size(); }

private:
    struct Box {
        Collider2D* collider;
        float left, right, bottom, top;
    };
    static uint64_t key(const Collider2D& a, const Collider2D& b);
    /// Every overlapping pair, with its first box the one enabled first.
    void findOverlaps();

    struct Overlap {
        uint64_t key;
        uint32_t first, second;  // indices into boxes_, first < second
    };

    std::vector<Collider2D*> colliders_;
    std::vector<uint64_t> touching_;  // keys of the pairs touching after the last step, sorted
    // Kept between frames so a warm step allocates nothing.
    std::vector<Box> boxes_;
    std::vector<uint32_t> byLeft_;
    std::vector<uint32_t> open_;
    std::vector<Overlap> overlaps_;
    std::vector<uint64_t> now_;
    std::vector<Overlap> started_;
};

}  // namespace engine
