#pragma once
// The game's vector types. Vectors are three floats, rotations four, colours four.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat; // glm stores (x, y, z, w) but constructs as (w, x, y, z)
using Matrix4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float _r, float _g, float _b, float _a = 1) : r(_r), g(_g), b(_b), a(_a) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Math {
inline const Quaternion identity{1, 0, 0, 0};
constexpr float pi = 3.14159265358979f;
constexpr float deg2Rad = pi / 180.f;
constexpr float rad2Deg = 180.f / pi;

/// Two vectors are equal when their squared distance is below this.
constexpr float vectorEqualitySqr = 9.9999994e-11f;
inline bool VectorsEqual(const Vector3& _a, const Vector3& _b) {
    const Vector3 d = _a - _b;
    return glm::dot(d, d) < vectorEqualitySqr;
}
inline float Magnitude(const Vector3& _v) {
    return glm::length(_v);
}
inline bool IsFinite(float _f) {
    return _f - _f == 0.f;
}
inline bool IsFinite(const Vector3& _v) {
    return IsFinite(_v.x) && IsFinite(_v.y) && IsFinite(_v.z);
}
inline bool IsFinite(const Quaternion& _q) {
    return IsFinite(_q.x) && IsFinite(_q.y) && IsFinite(_q.z) && IsFinite(_q.w);
}
/// The rotation of unit length pointing as _q does; the identity for a zero or non-finite _q
/// (a damaged save, a division by zero) so it can never reach the physics or the renderer.
inline Quaternion NormalizedOrIdentity(const Quaternion& _q) {
    const float length = std::sqrt(_q.x * _q.x + _q.y * _q.y + _q.z * _q.z + _q.w * _q.w);
    if (!IsFinite(_q) || !(length > 1e-6f) || !IsFinite(length)) return identity;
    return Quaternion(_q.w / length, _q.x / length, _q.y / length, _q.z / length);
}
/// Rotation from Euler angles in degrees, applied z, then x, then y (the usual engine order).
inline Quaternion Euler(float _x, float _y, float _z) {
    const Quaternion qx = glm::angleAxis(_x * deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(_y * deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(_z * deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
inline Quaternion Euler(const Vector3& _deg) {
    return Euler(_deg.x, _deg.y, _deg.z);
}
inline float Clamp01(float _v) {
    return _v < 0 ? 0 : (_v > 1 ? 1 : _v);
}
inline float Lerp(float _a, float _b, float _t) {
    return _a + (_b - _a) * Clamp01(_t);
}
inline Vector3 Lerp(const Vector3& _a, const Vector3& _b, float _t) {
    return _a + (_b - _a) * Clamp01(_t);
}
/// _a + _b, held at the ends of the int range instead of overflowing.
inline int SaturatingAdd(int _a, int _b) {
    int sum = 0;
    if (!__builtin_add_overflow(_a, _b, &sum)) return sum;
    return _b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
/// _a - _b, held at the ends of the int range instead of overflowing.
inline int SaturatingSub(int _a, int _b) {
    int difference = 0;
    if (!__builtin_sub_overflow(_a, _b, &difference)) return difference;
    return _b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
} // namespace Math
