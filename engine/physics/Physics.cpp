#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void Physics::add(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end())
        colliders_.push_back(&c);
}

void Physics::remove(Collider2D& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    // Forget its contacts: touching again after re-enabling is a new contact.
    const uint64_t id = c.instanceId() & 0xffffffffu;
    touching_.erase(
        std::remove_if(touching_.begin(), touching_.end(),
                       [&](uint64_t k) { return (k >> 32) == id || (k & 0xffffffffu) == id; }),
        touching_.end());
}

uint64_t Physics::key(const Collider2D& a, const Collider2D& b) {
    uint64_t x = a.instanceId() & 0xffffffffu, y = b.instanceId() & 0xffffffffu;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

void Physics::findOverlaps() {
    overlaps_.clear();
    byLeft_.resize(boxes_.size());
    for (uint32_t i = 0; i < byLeft_.size(); ++i) byLeft_[i] = i;
    std::sort(byLeft_.begin(), byLeft_.end(),
              [&](uint32_t a, uint32_t b) { return boxes_[a].left < boxes_[b].left; });
    // Sweep from the left: the open boxes are those whose right edge the sweep has not passed.
    open_.clear();
    for (uint32_t b : byLeft_) {
        const Box& box = boxes_[b];
        size_t kept = 0;
        for (uint32_t a : open_) {
            const Box& other = boxes_[a];
            if (other.right < box.left) continue;  // passed: closes
            open_[kept++] = a;
            // Edges that touch count as touching, as Rect::overlaps has it.
            if (other.bottom <= box.top && box.bottom <= other.top &&
                &other.collider->gameObject() != &box.collider->gameObject()) {
                const uint32_t first = std::min(a, b), second = std::max(a, b);
                overlaps_.push_back(
                    {key(*boxes_[first].collider, *boxes_[second].collider), first, second});
            }
        }
        open_.resize(kept);
        open_.push_back(b);
    }
}

void Physics::step() {
    boxes_.clear();
    for (Collider2D* c : colliders_) {
        if (!c->isActiveAndEnabled()) continue;
        const Rect r = c->worldBounds();
        boxes_.push_back({c, r.left(), r.right(), r.bottom(), r.top()});
    }
    findOverlaps();

    // Sorted keys, merged against the last step's: what is new started touching.
    std::sort(overlaps_.begin(), overlaps_.end(),
              [](const Overlap& a, const Overlap& b) { return a.key < b.key; });
    now_.clear();
    started_.clear();
    auto was = touching_.begin();
    for (const Overlap& o : overlaps_) {
        if (!now_.empty() && now_.back() == o.key) continue;
        now_.push_back(o.key);
        while (was != touching_.end() && *was < o.key) ++was;
        if (was == touching_.end() || *was != o.key) started_.push_back(o);
    }
    touching_.swap(now_);
    // In collider order, as a check of every pair in turn would meet them.
    std::sort(started_.begin(), started_.end(), [](const Overlap& a, const Overlap& b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> started;
    started.reserve(started_.size());
    for (const Overlap& o : started_)
        started.emplace_back(boxes_[o.first].collider, boxes_[o.second].collider);

    // Both sides hear a contact that started, even when the first side's handler switched its
    // own object off (a bullet that parks itself on the hit still hurts); a side that was
    // switched off before its turn hears nothing.
    auto deliver = [](const Ref<Collider2D>& to, const Ref<Collider2D>& from) {
        Collider2D* self = to.get();
        Collider2D* other = from.get();
        if (!self || !other || !self->isActiveAndEnabled()) return;
        std::vector<Ref<Component>> comps;
        for (auto& c : self->gameObject().components()) comps.emplace_back(c.get());
        for (auto& r : comps)
            if (Component* c = r.get(); c && c->isActiveAndEnabled()) c->OnTriggerEnter2D(*other);
    };
    for (auto& [ra, rb] : started) {
        deliver(ra, rb);
        deliver(rb, ra);
    }
}

}  // namespace engine
