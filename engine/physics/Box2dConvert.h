/*
 * Converts between engine and Box2D vectors; z is dropped going in.
 */
#pragma once

#include "engine/math/Vector.h"

#include <box2d/b2_math.h>

namespace sd {

inline b2Vec2 toB2(Vector3 v) { return {v.x, v.y}; }
inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector3 toVector3(b2Vec2 v, float z = 0) { return {v.x, v.y, z}; }

} // namespace sd
