/*
 * Small float value types for points, colours and rectangles, with the scalar helpers that go with
 * them. Operators return new values, and the compound assignments are built on them. Functions
 * that divide by a length fall back to zero when it is tiny, so they do not divide by zero.
 * Everything is defined in the header, without shared state.
 */
#pragma once

#include <cmath>

namespace sd {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, so results that differ by rounding are unequal; compare a
    // distance with a tolerance instead.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Saves the square root; compare it with a squared limit, such as eps * eps.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A length of at most 0.00001 gives zero, so the
        // result is not always of unit length.
        return m > 1e-5f ? *this / m : Vector2{};
    }
    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vector2 can be passed where a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 xy() const { return {x, y}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: cross(right, up) is forward, and swapping the arguments negates the
    // result.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // t is not clamped, unlike in Mathf::lerp: t = 1.5 goes past b by half the distance.
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // The unit vector from `from` to `to`; zero when the points are at most 0.00001 apart.
    static Vector3 direction(Vector3 from, Vector3 to) {
        Vector3 d = to - from;
        float m = d.magnitude();
        return m > 0.00001f ? d / m : Vector3{};
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included; white leaves a colour unchanged. Results are not
    // clamped.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    // From 0xRRGGBB (opaque).
    static constexpr Color hex(unsigned rgb, float alpha = 1) {
        // 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b = 0. Bits above the lowest 24
        // are masked away.
        return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f,
                alpha};
    }
    static constexpr Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both. A negative width or height contains nothing.
    constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
constexpr float clamp(float v, float lo, float hi) {
    // NaN fails both comparisons and passes through unchanged.
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float clamp01(float v) {
    return clamp(v, 0.f, 1.f);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline float moveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target keeps the value from swinging around it: from 0 to 10 in steps
    // of 3 gives 3, 6, 9, 10. maxDelta must not be negative, or the value moves away.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Angle in (-180, 180] that turns `current` onto `target`.
inline float deltaAngle(float current, float target) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: from 350
    // to 10 gives -340, then 20. Exactly half a turn comes out as 180 in both directions.
    float d = std::fmod(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}
} // namespace Mathf

} // namespace sd
