#pragma once

#include "engine/math/Vector.h"

namespace sd {

// A rotation. Euler angles are in degrees and apply in the order z, x, y (the usual engine convention),
// so a rotation about z alone, which is all the plane game needs, reads back unchanged.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    static Quaternion euler(Vector3 degrees) {
        Vector3 h = degrees * (Mathf::Deg2Rad * 0.5f);
        float cx = std::cos(h.x), sx = std::sin(h.x);
        float cy = std::cos(h.y), sy = std::sin(h.y);
        float cz = std::cos(h.z), sz = std::sin(h.z);
        // q = qy * qx * qz
        Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        return qy * qx * qz;
    }
    static Quaternion angleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }

    constexpr Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::cross(u, v) * 2.f;
        return v + t * w + Vector3::cross(u, t);
    }
    constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }

    // Degrees in [0, 360) for each axis.
    Vector3 eulerAngles() const {
        // Rotation matrix elements of q = qy * qx * qz.
        float sinX = this->sinX();
        if (std::fabs(sinX) < 0.99999f)
            return {wrapDegrees(std::asin(sinX)),
                    wrapDegrees(std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y))), eulerZ()};
        return {wrapDegrees(sinX > 0 ? Mathf::PI / 2 : -Mathf::PI / 2),
                wrapDegrees(std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z))), 0};
    }
    // The z of eulerAngles() alone, for 2D code that turns about z only.
    float eulerZ() const { return zTurnDegrees(zTurn()); }
    // eulerZ() in two halves: the (y, x) its atan2 takes, cheap to keep, and the degrees made of them later.
    Vector2 zTurn() const {
        if (std::fabs(sinX()) >= 0.99999f) return {0, 1};
        return {2 * (x * y + w * z), 1 - 2 * (x * x + z * z)};
    }
    static float zTurnDegrees(Vector2 turn) { return wrapDegrees(std::atan2(turn.x, turn.y)); }

private:
    float sinX() const { return Mathf::clamp(-2 * (y * z - w * x), -1.f, 1.f); }
    static float wrapDegrees(float rad) {
        float d = std::fmod(rad * Mathf::Rad2Deg, 360.f);
        if (d < 0) d += 360.f;
        if (d >= 359.9995f) d = 0;
        return d;
    }
};

} // namespace sd
