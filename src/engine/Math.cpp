/*
 * Does the longer maths behind the inline types: hex colours, affine matrices and spring
 * smoothing. Matrices are column-major, so the element at a given row and column is m[column * 4 +
 * row]. TRS builds a matrix, operator* chains two and Inverse undoes one, using MultiplyVector for
 * the translation. Both SmoothDamp forms share SpringStep and differ in how they limit the
 * distance and detect arrival.
 */
#include "engine/Math.h"

#include <cstring>

namespace wb {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool Color::FromHex(const char* text, Color& out) {
    if (text == nullptr || text[0] != '#') {
        return false;
    }
    const size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) {
        return false;
    }
    // Alpha stays 1 when only six digits are given: "#ff8000" becomes 1, 128 / 255 = 0.502, 0 and
    // 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has parsed, so a bad text leaves out as it was.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

Mat4 Mat4::TRS(Vec3 t, Vec3 e, Vec3 s) {
    const float cx = std::cos(e.x * Mathf::Deg2Rad), sx = std::sin(e.x * Mathf::Deg2Rad);
    const float cy = std::cos(e.y * Mathf::Deg2Rad), sy = std::sin(e.y * Mathf::Deg2Rad);
    const float cz = std::cos(e.z * Mathf::Deg2Rad), sz = std::sin(e.z * Mathf::Deg2Rad);
    // R = Ry * Rx * Rz: Z is applied first, then X, then Y.
    const float r00 = cy * cz + sy * sx * sz, r01 = -cy * sz + sy * sx * cz, r02 = sy * cx;
    const float r10 = cx * sz, r11 = cx * cz, r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz, r21 = sy * sz + cy * sx * cz, r22 = cy * cx;
    Mat4 out;
    // Each column is a rotated axis times its scale, so scale acts first, then rotation, then
    // translation. With only e.z = 90, the x axis (1, 0, 0) turns to (0, 1, 0).
    out.m[0] = r00 * s.x, out.m[1] = r10 * s.x, out.m[2] = r20 * s.x, out.m[3] = 0;
    out.m[4] = r01 * s.y, out.m[5] = r11 * s.y, out.m[6] = r21 * s.y, out.m[7] = 0;
    out.m[8] = r02 * s.z, out.m[9] = r12 * s.z, out.m[10] = r22 * s.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

// The product applies o first and then this matrix, so a parent's matrix goes on the left of its
// child's.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[k * 4 + row] * o.m[c * 4 + k];
            }
            r.m[c * 4 + row] = sum;
        }
    }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation in m[12] to m[14], so it suits directions and offsets rather than
// positions.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::Inverse() const {
    // Inverse of an affine matrix: invert the 3x3 part, then the translation.
    const float a = m[0], b = m[4], c = m[8];
    const float d = m[1], e = m[5], f = m[9];
    const float g = m[2], h = m[6], i = m[10];
    // Cofactors of the first row: they give the determinant and, divided by it, the first column
    // of the inverse.
    const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const float det = a * A + b * B + c * C;
    Mat4 r;
    if (std::fabs(det) < 1e-12f) {
        return r; // a zero scale has no inverse; identity keeps picking harmless
    }
    const float inv = 1.0f / det;
    r.m[0] = A * inv, r.m[4] = -(b * i - c * h) * inv, r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv, r.m[5] = (a * i - c * g) * inv, r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv, r.m[6] = -(a * h - b * g) * inv, r.m[10] = (a * e - b * d) * inv;
    const Vec3 t{m[12], m[13], m[14]};
    // The inverse translation is the old one taken through the inverted 3x3 part and negated, so
    // that part of r must be filled in first.
    const Vec3 it = r.MultiplyVector(t);
    r.m[12] = -it.x, r.m[13] = -it.y, r.m[14] = -it.z;
    return r;
}

namespace Mathf {

namespace {

// One step of the critically damped spring for floats and points alike. `change` is how far the
// current value is from the target, already held to the speed limit; the polynomial stands in for
// e^(-omega dt) (close for every step a game takes, and it never oscillates).
template <class T> T SpringStep(T current, T change, T& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // With smoothTime 1 and deltaTime 0.1, x is 0.2 and decay is 0.8190, against e^-0.2 = 0.8187.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The goal for this step under the speed limit: current 10, target 0 and a change held to 3
    // give 7.
    const T reachable = current - change;
    const T temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    return reachable + (change + temp) * decay;
}

} // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Written as a negation so that a NaN step also returns early, with velocity untouched.
    if (!(deltaTime > 0))
        return current;
    // Keeps 2 / smoothTime in SpringStep finite when smoothTime is 0, and positive when it is
    // negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float output = SpringStep(current, change, velocity, smoothTime, deltaTime);
    // Never past the target: arriving stops there.
    if ((target - current > 0) == (output > target)) {
        velocity = 0;
        return target;
    }
    return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    if (!(deltaTime > 0))
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float maxChange = maxSpeed * smoothTime;
    Vec3 change = current - target;
    // Shortens the offset as a whole to keep its direction; clamping x, y and z separately would
    // bend the path.
    if (const float length = change.Length(); length > maxChange && length > 0)
        change = change * (maxChange / length);
    const Vec3 output = SpringStep(current, change, velocity, smoothTime, deltaTime);
    // A positive dot product means the output lies beyond the target as seen from current.
    if (Vec3::Dot(target - current, output - target) > 0) {
        velocity = Vec3();
        return target;
    }
    return output;
}

} // namespace Mathf

} // namespace wb
