/*
 * Implements the vector, quaternion and colour operations too long for the header. Rotations are
 * built from an axis and angle, from Euler angles or from a look direction, and the quaternion
 * products then combine them or apply them to vectors. Inputs too short to have a direction fall
 * back to a zero vector or the identity instead of being divided by their length.
 */
#include "math.h"

#include <algorithm>

namespace qx5 {

Vector3 Vector3::Normalized() const
{
    float length = Length();
    // AngleAxis and LookRotation compare the result with Zero() exactly to detect a missing
    // direction, so short input must give exactly zero.
    if (length < 1e-5f)
        return Zero();
    return *this / length;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 from, Vector3 to, float maxDistance)
{
    Vector3 delta = to - from;
    float distance = delta.Length();
    // The zero test matters for a negative maxDistance, where equal points would otherwise divide
    // by zero. Moving from (0, 0, 0) to (10, 0, 0) by 3 gives (3, 0, 0); by 12 it gives the
    // target, without overshoot.
    if (distance <= maxDistance || distance == 0)
        return to;
    return from + delta / distance * maxDistance;
}

bool Approximately(Vector3 a, Vector3 b, float epsilon)
{
    return std::fabs(a.x - b.x) <= epsilon && std::fabs(a.y - b.y) <= epsilon && std::fabs(a.z - b.z) <= epsilon;
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis)
{
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero())
        return Identity();
    // A quaternion stores half the angle: 90 degrees about y gives y = sin 45 and w = cos 45, both
    // about 0.707.
    float half = angleDegrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return { unit.x * s, unit.y * s, unit.z * s, std::cos(half) };
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) * AngleAxis(zDegrees, Vector3::Forward());
}

namespace {

// Rotation from an orthonormal basis given as the images of the x, y and z axes.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward)
{
    float m00 = right.x, m01 = up.x, m02 = forward.x;
    float m10 = right.y, m11 = up.y, m12 = forward.y;
    float m20 = right.z, m21 = up.z, m22 = forward.z;
    // The trace is 4w² - 1. When it is not positive, w may be near zero, so the branches below
    // divide by the largest of x, y and z instead. A half turn about y has diagonal (-1, 1, -1)
    // and trace -1; the m11 branch gets s = 4 and y = 1.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = { (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s };
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = { 0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s };
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = { (m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s };
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = { (m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s };
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // A zero up also lands here. Looking straight up with the default up crosses Forward() with f,
    // giving right (-1, 0, 0) and then up (0, 0, 1).
    if (r == Vector3::Zero()) {
        // Up is parallel to forward: any perpendicular right will do; keep it stable.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
        if (r == Vector3::Zero())
            r = Vector3::Right();
    }
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::Normalized() const
{
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-8f)
        return Identity();
    return { x / length, y / length, z / length, w / length };
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t)
{
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter way round.
    if (Dot(a, b) < 0)
        b = { -b.x, -b.y, -b.z, -b.w };
    Quaternion q { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t };
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = Clamp01(t);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0) {
        b = { -b.x, -b.y, -b.z, -b.w };
        cosTheta = -cosTheta;
    }
    // Near-equal rotations make sinTheta almost zero, so the divisions below would lose precision
    // or fail; Lerp is nearly identical there.
    if (cosTheta > 0.9995f)
        return Lerp(a, b, t);
    float theta = std::acos(cosTheta);
    float sinTheta = std::sin(theta);
    // For rotations 90 degrees apart theta is 45 degrees, and t = 0.5 gives both weights sin 22.5
    // / sin 45, about 0.541.
    float wa = std::sin((1 - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quaternion { a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb }.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain. The dot product is the cosine of half the angle, hence the doubling
    // below; angles under about 0.16 degrees come out as 0.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Vector3 Quaternion::EulerAngles() const
{
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Vector3 f = *this * Vector3::Forward();
    Vector3 u = *this * Vector3::Up();
    // Roll about z leaves forward unmoved, so f alone yields x and y. As asin stays within ±90
    // degrees, the result may be another form of the same rotation: Euler(100, 0, 0) reads back as
    // about (80, 180, 180).
    float xRad = std::asin(Clamp(-f.y, -1.0f, 1.0f));
    float yRad = std::atan2(f.x, f.z);
    Vector3 upAfterYX = Quaternion::Euler(xRad * kRadToDeg, yRad * kRadToDeg, 0) * Vector3::Up();
    Vector3 rightAfterYX = Quaternion::Euler(xRad * kRadToDeg, yRad * kRadToDeg, 0) * Vector3::Right();
    // The roll is the angle of the real up vector, measured against the up and right that x and y
    // alone would give.
    float zRad = std::atan2(-Vector3::Dot(u, rightAfterYX), Vector3::Dot(u, upAfterYX));
    auto wrap = [](float degrees) {
        float d = std::fmod(degrees, 360.0f);
        if (d < 0)
            d += 360.0f;
        // Adding 360 to a tiny negative angle can round to exactly 360, which would break the
        // half-open range.
        return d >= 360.0f ? 0.0f : d;
    };
    return { wrap(xRad * kRadToDeg), wrap(yRad * kRadToDeg), wrap(zRad * kRadToDeg) };
}

Quaternion Quaternion::operator*(Quaternion b) const
{
    return {
        w * b.x + x * b.w + y * b.z - z * b.y,
        w * b.y - x * b.z + y * b.w + z * b.x,
        w * b.z + x * b.y - y * b.x + z * b.w,
        w * b.w - x * b.x - y * b.y - z * b.z,
    };
}

Vector3 Quaternion::operator*(Vector3 v) const
{
    // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
    Vector3 q { x, y, z };
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Color Color::Lerp(Color a, Color b, float t)
{
    t = Clamp01(t);
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t };
}

} // namespace qx5
