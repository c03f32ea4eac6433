#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"

namespace engine {

Rect Collider2D::worldBounds() const {
    Vec3 p = transform().position();
    Vec3 s = transform().lossyScale();
    Vec2 c{p.x + offset.x * s.x, p.y + offset.y * s.y};
    return {c, {std::abs(size.x * s.x), std::abs(size.y * s.y)}};
}

void Collider2D::OnEnable() { engine().physics().add(*this); }
void Collider2D::OnDisable() { engine().physics().remove(*this); }

void Rigidbody2D::Update() {
    if (velocity.x != 0 || velocity.y != 0) {
        auto& t = transform();
        float dt = engine().time().deltaTime;
        t.localPosition += Vec3{velocity.x * dt, velocity.y * dt, 0};
    }
}

void Physics::add(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
}

void Physics::remove(Collider2D& c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    // Forget its contacts: touching again after re-enabling is a new contact.
    uint64_t id = c.instanceId();
    for (auto it = touching_.begin(); it != touching_.end();) {
        uint64_t a = *it >> 32, b = *it & 0xffffffffu;
        if (a == (id & 0xffffffffu) || b == (id & 0xffffffffu))
            it = touching_.erase(it);
        else
            ++it;
    }
}

uint64_t Physics::key(const Collider2D& a, const Collider2D& b) {
    uint64_t x = a.instanceId() & 0xffffffffu, y = b.instanceId() & 0xffffffffu;
    if (x > y) std::swap(x, y);
    return (x << 32) | y;
}

void Physics::step() {
    struct Box {
        Collider2D* c;
        Rect r;
    };
    std::vector<Box> boxes;
    boxes.reserve(colliders_.size());
    for (Collider2D* c : colliders_)
        if (c->isActiveAndEnabled()) boxes.push_back({c, c->worldBounds()});

    std::unordered_set<uint64_t> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> started;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            if (&boxes[i].c->gameObject() == &boxes[j].c->gameObject()) continue;
            if (!boxes[i].r.overlaps(boxes[j].r)) continue;
            uint64_t k = key(*boxes[i].c, *boxes[j].c);
            now.insert(k);
            if (!touching_.count(k)) started.emplace_back(boxes[i].c, boxes[j].c);
        }
    touching_ = std::move(now);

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
