// Small vector algebra for the hand model: points and directions in three
// dimensions, and the rotations that pose a hand.
#pragma once

#include <cmath>

namespace handlib {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double deg) { return deg * kPi / 180; }

struct V3 {
  double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(V3 a) { return std::sqrt(dot(a, a)); }
// `a` scaled to length 1; a zero vector becomes "up".
inline V3 unit(V3 a) {
  double l = length(a);
  return l > 1e-12 ? a * (1 / l) : V3{0, 1, 0};
}

inline V3 rotX(V3 v, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
inline V3 rotY(V3 v, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
inline V3 rotZ(V3 v, double deg) {
  double c = std::cos(rad(deg)), s = std::sin(rad(deg));
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

struct V2 {
  double x = 0, y = 0;
};

// A rotation (or a rotation with a mirror) as its three columns: where the
// x, y and z axes go.
struct Frame {
  V3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  V3 apply(V3 v) const { return x * v.x + y * v.y + z * v.z; }
};

}  // namespace handlib
