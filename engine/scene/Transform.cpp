/*
 * Converts between an object's local space and the world by walking the parent chain; no world
 * values are cached, so changes to a parent take effect at once. applyLocal and unapplyLocal do
 * one level, and the methods repeat them for each ancestor.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec2 applyLocal(const Transform& t, Vec2 p) {
    // scale, then rotate, then translate
    float sx = p.x * t.localScale.x, sy = p.y * t.localScale.y;
    if (t.localRotation == 0) return {sx + t.localPosition.x, sy + t.localPosition.y};
    float c = std::cos(t.localRotation * kDegToRad), s = std::sin(t.localRotation * kDegToRad);
    // With scale 2, rotation 90 and position (10, 0), the point (1, 0) becomes (2, 0), then (0,
    // 2), then (10, 2).
    return {c * sx - s * sy + t.localPosition.x, s * sx + c * sy + t.localPosition.y};
}

// Undoes applyLocal in the opposite order: move, turn back, then divide. An axis scaled to zero
// cannot be undone and gives 0.
Vec2 unapplyLocal(const Transform& t, Vec2 p) {
    float x = p.x - t.localPosition.x, y = p.y - t.localPosition.y;
    if (t.localRotation != 0) {
        float c = std::cos(t.localRotation * kDegToRad), s = std::sin(t.localRotation * kDegToRad);
        float rx = c * x + s * y, ry = -s * x + c * y;
        x = rx;
        y = ry;
    }
    return {t.localScale.x != 0 ? x / t.localScale.x : 0,
            t.localScale.y != 0 ? y / t.localScale.y : 0};
}
}  // namespace

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec2 p = local;
    for (const GameObject* o = &owner_; o; o = o->parent()) p = applyLocal(o->transform(), p);
    return p;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const GameObject* chain[64];
    int n = 0;
    for (const GameObject* o = &owner_; o && n < 64; o = o->parent()) chain[n++] = o;
    Vec2 p = world;
    // Starts at the outermost collected ancestor, since its transform was applied last.
    for (int i = n - 1; i >= 0; --i) p = unapplyLocal(chain[i]->transform(), p);
    return p;
}

Vec3 Transform::position() const {
    Vec2 p = localPosition.xy();
    float z = localPosition.z;
    // Starts at the parent: localPosition is already in the parent's space, and the object's own
    // scale and rotation do not move it.
    for (const GameObject* o = owner_.parent(); o; o = o->parent()) {
        p = applyLocal(o->transform(), p);
        z += o->transform().localPosition.z;
    }
    return {p.x, p.y, z};
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_.parent();
    if (!parent) {
        localPosition = world;
        return;
    }
    Vec2 local = parent->transform().inverseTransformPoint(world.xy());
    // Depth only adds up, so it is only subtracted: world z 7 under a parent at 5 gives local z 2.
    localPosition = {local.x, local.y, world.z - parent->transform().position().z};
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = owner_.parent(); o; o = o->parent()) {
        s.x *= o->transform().localScale.x;
        s.y *= o->transform().localScale.y;
        s.z *= o->transform().localScale.z;
    }
    return s;
}

float Transform::rotation() const {
    // A mirrored parent turns its children the other way.
    float r = localRotation;
    for (const GameObject* o = owner_.parent(); o; o = o->parent()) {
        const Transform& t = o->transform();
        // The flip comes before the parent's own angle is added: 30 under a parent with x scale -1
        // and rotation 10 gives -30 + 10 = -20.
        if (t.localScale.x * t.localScale.y < 0) r = -r;
        r += t.localRotation;
    }
    return r;
}

}  // namespace engine
