/*
 * Supplies small value types that are copied freely and own no memory. Vectors, sizes, rectangles
 * and colours start out as zeros, while a matrix starts as the identity. Points go through a
 * matrix by being widened to four components, multiplied, and narrowed again after the division by
 * w. Equality is exact throughout, so values that went through arithmetic may need a tolerance
 * chosen by the caller.
 */
#pragma once
// 2D/3D math used by the scene graph: points, sizes, rectangles and a 4x4
// column-major matrix (node transforms are 4x4 so that camera orbits work).
#include <cmath>

namespace tin {

// The gap between 1.0f and the next larger float. It suits values near 1; larger magnitudes have
// wider gaps and need a scaled tolerance.
constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kPi = 3.14159265358979323846f;

// The matrix rotations take radians while perspective() takes degrees and converts through this,
// so convert for the former and not for the latter.
inline float degreesToRadians(float d) {
    return d * kPi / 180.0f;
}
inline float radiansToDegrees(float r) {
    return r * 180.0f / kPi;
}

// Serves as both point and offset; the operators work on each component separately.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison: a vector holding NaN is unequal even to itself.
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing; compare it with a squared distance, such as 25
    // for a radius of 5.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // A zero vector comes back as zero instead of NaN, so the result is not guaranteed to have
    // length 1.
    Vec2 getNormalized() const {
        float l = length();
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    // t is not clamped: 0 gives this vector, 0.5 the midpoint, and 2 goes as far again beyond
    // `to`.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // Radians from the +x axis, between -pi and pi: (0, 1) gives pi / 2 and (0, -1) gives -pi / 2.
    float getAngle() const { return std::atan2(y, x); }
    // Only declared here because the type is still incomplete inside its own body; the inline
    // constexpr definitions follow the struct.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};
inline Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}
inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    // Order matters, as swapping the operands flips the sign: x cross y is +z, y cross x is -z.
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero vector stays zero here too; Mat4::lookAt can meet this case when its up vector lies
    // along the view direction.
    Vec3 getNormalized() const {
        float l = length();
        return l > 0 ? Vec3(x / l, y / l, z / l) : Vec3();
    }
};

// Carries a point or direction through a matrix; the default w of 0 makes it a direction, so set w
// to 1 for a point.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    Size operator*(float s) const { return {width * s, height * s}; }
    Size operator/(float s) const { return {width / s, height / s}; }
    Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    // Not clamped, so subtracting a larger size leaves negative extents.
    Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// Stored as origin plus extent, with the far edges computed on demand. The tests expect extents of
// zero or more: a negative width puts getMaxX() left of getMinX(), and no point is then contained.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges included.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two rectangles meet unless a gap separates them on one axis. The strict comparisons make
    // touching edges count: (0, 0, 10, 10) and (10, 0, 5, 5) intersect.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// Column-major 4x4 matrix, m[col * 4 + row], as GL expects.
struct Mat4 {
    // Translation sits in m[12], m[13] and m[14]; x, y and z scale sit on the diagonal at m[0],
    // m[5] and m[10].
    float m[16];
    // The static builders depend on this start value and leave untouched cells as they are.
    Mat4() { setIdentity(); }
    void setIdentity();
    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4& o) const;
    Vec3 transformPoint(const Vec3& p) const;  // w = 1, divided by the resulting w
    // Places the point in the z = 0 plane and drops the resulting z. The division by w has already
    // happened, so perspective is accounted for.
    Vec2 transformPoint(const Vec2& p) const {
        Vec3 r = transformPoint(Vec3(p.x, p.y, 0));
        return {r.x, r.y};
    }
    Vec4 transformVector(const Vec4& v) const;
    // Returns false (and leaves *out untouched) when the matrix is singular.
    bool inverse(Mat4* out) const;
    Mat4 getInversed() const;
    Mat4 transposed() const;

    static Mat4 translation(float x, float y, float z);
    static Mat4 scaling(float x, float y, float z);
    static Mat4 rotationX(float radians);
    static Mat4 rotationY(float radians);
    static Mat4 rotationZ(float radians);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    static Mat4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 lookAt(const Vec3& eye, const Vec3& center, const Vec3& up);
    static const Mat4 IDENTITY;
};

// Colours: float (0..1), byte, and three-byte for tints.
struct Color3B;
// Declared ahead so that Color4F can name the byte colours in its constructors before they are
// defined.
struct Color4B;
// The default is fully transparent black, which differs from BLACK, whose alpha is 1. Components
// are not clamped here and may leave 0..1.
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit, so a change between byte and float colours has to be written out at the call.
    explicit Color4F(const Color4B& c);
    explicit Color4F(const Color3B& c);
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }
    static const Color4F WHITE, BLACK;
};
struct Color4B {
    unsigned char r = 0, g = 0, b = 0, a = 0;
    constexpr Color4B() = default;
    constexpr Color4B(unsigned char r_, unsigned char g_, unsigned char b_, unsigned char a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Lossy: components are clamped to 0..1 and rounded to 256 steps.
    explicit Color4B(const Color4F& c);
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK;
};
// Holds no alpha, so converting to Color4F supplies 1.
struct Color3B {
    unsigned char r = 0, g = 0, b = 0;
    constexpr Color3B() = default;
    constexpr Color3B(unsigned char r_, unsigned char g_, unsigned char b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK;
};

inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

}  // namespace tin
