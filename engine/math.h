#pragma once
// 3D and 2D math in the engine's conventions: left-handed, y up, z forward, angles in degrees.
// A positive angle about an axis turns clockwise seen from the axis's positive end, so a
// positive turn about y carries (0, 0, 1) towards (1, 0, 0).
#include <cmath>

namespace qx5 {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vector2 {
    float x { 0 }, y { 0 };
    constexpr Vector2 operator+(Vector2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vector2 operator-(Vector2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vector2 operator*(float s) const { return { x * s, y * s }; }
    constexpr Vector2 operator/(float s) const { return { x / s, y / s }; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    [[nodiscard]] static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return { a.x * b.x, a.y * b.y }; }
};

struct Vector3 {
    float x { 0 }, y { 0 }, z { 0 };
    constexpr Vector3 operator+(Vector3 o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Vector3 operator-(Vector3 o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Vector3 operator-() const { return { -x, -y, -z }; }
    constexpr Vector3 operator*(float s) const { return { x * s, y * s, z * s }; }
    constexpr Vector3 operator/(float s) const { return { x / s, y / s, z / s }; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
    [[nodiscard]] Vector3 Normalized() const;
    [[nodiscard]] static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    [[nodiscard]] static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
    }
    [[nodiscard]] static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return { a.x * b.x, a.y * b.y, a.z * b.z }; }
    [[nodiscard]] static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // Unclamped linear interpolation: t = 0 gives a, t = 1 gives b.
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Linear interpolation with t clamped to [0, 1].
    [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    [[nodiscard]] static Vector3 MoveTowards(Vector3 from, Vector3 to, float maxDistance);

    static constexpr Vector3 Zero() { return { 0, 0, 0 }; }
    static constexpr Vector3 One() { return { 1, 1, 1 }; }
    static constexpr Vector3 Up() { return { 0, 1, 0 }; }
    static constexpr Vector3 Down() { return { 0, -1, 0 }; }
    static constexpr Vector3 Right() { return { 1, 0, 0 }; }
    static constexpr Vector3 Left() { return { -1, 0, 0 }; }
    static constexpr Vector3 Forward() { return { 0, 0, 1 }; }
    static constexpr Vector3 Back() { return { 0, 0, -1 }; }
};

struct Vector4 {
    float x { 0 }, y { 0 }, z { 0 }, w { 0 };
    constexpr bool operator==(const Vector4&) const = default;
};

// Unit quaternions for rotations; (x, y, z) the vector part, w the scalar part.
struct Quaternion {
    float x { 0 }, y { 0 }, z { 0 }, w { 1 };
    constexpr bool operator==(const Quaternion&) const = default;

    [[nodiscard]] static constexpr Quaternion Identity() { return { 0, 0, 0, 1 }; }
    // Rotation by angleDegrees about axis (any length but zero).
    [[nodiscard]] static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    // Rotation about z, then x, then y, in degrees.
    [[nodiscard]] static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    [[nodiscard]] static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The rotation whose forward (z) is along forward and whose up (y) is as close to up as
    // possible. A zero forward gives the identity.
    [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    [[nodiscard]] static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The angle in degrees between two rotations.
    [[nodiscard]] static float Angle(Quaternion a, Quaternion b);
    [[nodiscard]] static Quaternion Inverse(Quaternion q) { return { -q.x, -q.y, -q.z, q.w }; }
    [[nodiscard]] Quaternion Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vector3 EulerAngles() const;

    // Composition: (a * b) applies b first, then a.
    [[nodiscard]] Quaternion operator*(Quaternion b) const;
    [[nodiscard]] Vector3 operator*(Vector3 v) const;
};

// Colour with components in [0, 1].
struct Color {
    float r { 1 }, g { 1 }, b { 1 }, a { 1 };
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }
    [[nodiscard]] static Color Lerp(Color a, Color b, float t);
};

// Axis-aligned rectangle: (x, y) is the lower-left corner, y upwards.
struct Rect {
    float x { 0 }, y { 0 }, width { 0 }, height { 0 };
    constexpr bool operator==(const Rect&) const = default;
    [[nodiscard]] constexpr float XMax() const { return x + width; }
    [[nodiscard]] constexpr float YMax() const { return y + height; }
    [[nodiscard]] constexpr Vector2 Center() const { return { x + width / 2, y + height / 2 }; }
    [[nodiscard]] constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= XMax() && p.y >= y && p.y <= YMax(); }
    [[nodiscard]] constexpr bool Overlaps(const Rect& o) const
    {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
};

[[nodiscard]] inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
[[nodiscard]] inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }
[[nodiscard]] bool Approximately(Vector3 a, Vector3 b, float epsilon = 1e-4f);

} // namespace qx5
