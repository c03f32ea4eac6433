#include "game/enemies/LaneCrowd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/GameObject.h"

namespace game {

namespace {

struct Entry {
    engine::Ref<engine::Component> ref;  // empty once the body is gone
    LaneCrowd::Member* member;
};

// A handful at a time, in the order they came into play.
std::vector<Entry>& members() {
    static std::vector<Entry> list;
    return list;
}

float xOf(const LaneCrowd::Member& m) {
    return m.body().transform().position().x;
}

template <class Fn>
void forEachStanding(const LaneCrowd::Member* except, Fn fn) {
    for (const Entry& e : members())
        if (e.ref && e.member != except && e.member->takesRoom() &&
            e.member->body().gameObject().activeInHierarchy())
            fn(*e.member);
}

}  // namespace

void LaneCrowd::join(Member& m) {
    auto& list = members();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return !e.ref || e.member == &m; }),
               list.end());
    list.push_back({engine::Ref<engine::Component>(&m.body()), &m});
}

void LaneCrowd::leave(Member& m) {
    auto& list = members();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) { return !e.ref || e.member == &m; }),
               list.end());
}

float LaneCrowd::gapBetween(const Member& a, const Member& b) {
    return std::max(a.crowdSpacing(), b.crowdSpacing());
}

LaneCrowd::Member* LaneCrowd::ahead(const Member& self, float dir, float within, float& gap,
                                    bool sameSpot) {
    gap = std::numeric_limits<float>::infinity();
    Member* found = nullptr;
    const float x = xOf(self);
    bool selfSeen = false;
    for (const Entry& e : members()) {
        if (e.member == &self) {
            selfSeen = true;
            continue;
        }
        if (!e.ref || !e.member->takesRoom() || !e.member->body().gameObject().activeInHierarchy())
            continue;
        const float d = (xOf(*e.member) - x) * dir;
        // On one spot, the one that came first (listed before this one) is ahead.
        const bool onTop = sameSpot && d == 0 && !selfSeen;
        if ((d > 0 || onTop) && d < within && d < gap) {
            gap = d;
            found = e.member;
        }
    }
    return found;
}

float LaneCrowd::push(Member& m, float dx) {
    if (dx == 0) return 0;
    const float dir = dx > 0 ? 1.f : -1.f;
    const float x = xOf(m);
    float move = std::abs(dx);
    if (const float end = m.pushLimit(); end > 0)
        move = std::clamp(end - x * dir, 0.f, move);  // as far as the lane's end, never back
    float gap = 0;
    // One on the very same spot is left behind: that is how two on one spot part.
    if (Member* next = ahead(m, dir, std::numeric_limits<float>::infinity(), gap, false)) {
        const float keep = gapBetween(m, *next) * kTightShare;
        const float tooClose = keep - (gap - move);
        if (tooClose > 0) {
            const float moved = std::abs(push(*next, dir * tooClose));
            move = std::clamp(gap + moved - keep, 0.f, move);
        }
    }
    if (move <= 0) return 0;
    engine::Transform& t = m.body().transform();
    const engine::Vec3 p = t.position();
    t.setPosition({p.x + dir * move, p.y, p.z});
    return dir * move;
}

float LaneCrowd::clearSpot(const Member& m, float x, float dir) {
    // Step past whoever is in the way until the spot is clear of everyone.
    for (int tries = 0; tries < 32; ++tries) {
        bool moved = false;
        forEachStanding(&m, [&](const Member& o) {
            const float keep = gapBetween(m, o);
            const float d = (x - xOf(o)) * dir;
            if (std::abs(d) < keep) {
                x = xOf(o) + dir * keep;
                moved = true;
            }
        });
        if (!moved) break;
    }
    return x;
}

int LaneCrowd::count() {
    int n = 0;
    forEachStanding(nullptr, [&](const Member&) { ++n; });
    return n;
}

}  // namespace game
