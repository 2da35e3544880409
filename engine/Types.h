/*
 * Plain value types for points, sizes, rectangles, colours and affine transforms. A default-made
 * value is a zero point, an empty size or rectangle, opaque white or the identity transform.
 * Equality compares floats exactly, with no tolerance.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Design points: origin at the lower-left of the 800 x 480 design area, y up.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(Size o) const { return width == o.width && height == o.height; }
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // All four edges count as inside, so two touching rectangles both contain a point on their
    // shared border.
    bool contains(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // The rectangle grown by `margin` on every side.
    Rect grown(float margin) const {
        // The origin moves out by one margin and each side grows by two: x 10, width 20 and margin
        // 5 give x 5, width 30. A negative margin shrinks the rectangle.
        return {origin.x - margin, origin.y - margin, size.width + 2 * margin,
                size.height + 2 * margin};
    }
};

struct Color3 {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

namespace colors {
constexpr Color3 white{255, 255, 255};
constexpr Color3 black{0, 0, 0};
}  // namespace colors

// 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: first `other`, then this.
    Transform operator*(const Transform& o) const {
        // Order matters: a shift by (10, 0) times a scale by 2 takes (1, 1) to (12, 2); the scale
        // times the shift takes it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Transform inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0, has no inverse; the caller
        // gets the identity and no sign of it.
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The shift goes through the inverted matrix and is negated: scale 2 with tx 10 takes 1 to
        // 12, and the inverse, 0.5 with tx -5, takes 12 back to 1.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

constexpr float kPi = 3.14159265358979323846f;
inline float degreesToRadians(float degrees) {
    return degrees * kPi / 180.0f;
}

}  // namespace engine
