#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// 2D vector in world or canvas units.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// 3D vector; the game lives in the x/y plane and keeps z for ordering only.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] constexpr Vec2 xy() const { return {x, y}; }
};

/// RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] static constexpr Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    /// Component-wise product: a tint.
    [[nodiscard]] constexpr Color operator*(const Color& o) const {
        return {r * o.r, g * o.g, b * o.b, a * o.a};
    }
};

/// Axis-aligned rectangle given by its centre and full size.
struct Rect {
    Vec2 center;
    Vec2 size;
    [[nodiscard]] constexpr float left() const { return center.x - size.x * 0.5f; }
    [[nodiscard]] constexpr float right() const { return center.x + size.x * 0.5f; }
    [[nodiscard]] constexpr float bottom() const { return center.y - size.y * 0.5f; }
    [[nodiscard]] constexpr float top() const { return center.y + size.y * 0.5f; }
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top();
    }
    /// Touching edges count as overlap, as trigger contacts expect.
    [[nodiscard]] constexpr bool overlaps(const Rect& o) const {
        return left() <= o.right() && o.left() <= right() && bottom() <= o.top() &&
               o.bottom() <= top();
    }
};

[[nodiscard]] inline float clampf(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}

}  // namespace engine
