// Vectors of three components in extended precision, for the reckonings
// that work on the sphere with directions (great circles, the clearing of
// a lunar distance): the sums, the products and the unit vector.
#ifndef KARVELO_CORE_VEC3_H_
#define KARVELO_CORE_VEC3_H_

#include <cmath>

#include "core/extended.h"

namespace karvelo {

struct Vec3 {
  Ext x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Ext k, Vec3 a) {
  return {k * a.x, k * a.y, k * a.z};
}
inline Ext dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Ext norm(Vec3 a) {
  return std::sqrt(dot(a, a));
}
// Given: a vector not zero. Returned: the vector of length 1 along it.
inline Vec3 unit(Vec3 a) {
  return (1 / norm(a)) * a;
}

}  // namespace karvelo

#endif  // KARVELO_CORE_VEC3_H_
