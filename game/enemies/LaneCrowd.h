#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

/// The bodies that stand on the lane (the regular enemies and the bosses in play), so that a crowd
/// shares it: whoever is on its way to the fighter keeps a gap behind the next one and waits its
/// turn there, so each side of the fighter forms a queue; and a blow's push passes down the queue
/// instead of driving one body into another. Distances are along the lane (x).
class LaneCrowd {
public:
    /// One body of the crowd, a component of the body's root object.
    class Member {
    public:
        /// The gap this body keeps from a neighbour; of two neighbours the larger gap holds.
        [[nodiscard]] virtual float crowdSpacing() const = 0;
        /// False while it takes no room (dying, not yet or no longer in play).
        [[nodiscard]] virtual bool takesRoom() const = 0;
        /// Beyond this |x| a push does not take it (0: no limit).
        [[nodiscard]] virtual float pushLimit() const = 0;
        [[nodiscard]] virtual engine::Component& body() = 0;
        [[nodiscard]] const engine::Component& body() const {
            return const_cast<Member*>(this)->body();
        }

    protected:
        ~Member() = default;
    };

    /// From OnEnable and OnDisable of the member.
    static void join(Member& m);
    static void leave(Member& m);

    /// The gap that two neighbours keep.
    [[nodiscard]] static float gapBetween(const Member& a, const Member& b);
    /// A queue's back-off line: closer than this share of the gap, the one behind steps back and
    /// a push stops short (it still keeps bodies clear of each other).
    static constexpr float kTightShare = 0.8f;

    /// The nearest member that takes room between `self` and a point `within` units away
    /// towards `dir` (+1 right, -1 left), or null; `gap` is the distance to it. Of two on one
    /// spot, the one that came into play first is ahead (unless `sameSpot` is false: then
    /// neither is).
    [[nodiscard]] static Member* ahead(const Member& self, float dir, float within, float& gap,
                                       bool sameSpot = true);
    /// Moves `m` by dx along the lane, as far as the lane's end and the bodies behind it (pushed on
    /// in their turn) let it; returns how far it went.
    static float push(Member& m, float dx);
    /// The nearest point to `x` on the side `dir` of it (the start of the search included) where
    /// `m` stands clear of every other member.
    [[nodiscard]] static float clearSpot(const Member& m, float x, float dir);
    /// Members that take room now.
    [[nodiscard]] static int count();
};

}  // namespace game
