#pragma once
// Scalar and vector helpers over glm in the vocabulary game code is written in. None of them
// returns NaN for a finite input, none overflows an integer, and the guards below say what a
// degenerate input (zero length, zero time, NaN) gives instead. Arithmetic runs in double, so
// huge finite inputs do not overflow on the way; a result beyond the float range saturates at
// +-FLT_MAX instead of becoming infinite.

#include <cstdint>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/util/Perlin.h"

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
/// The smallest positive float (a denormal), as the common game engines define it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

/// min when value < min, otherwise max when value > max, otherwise value. A NaN value gives min.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
/// Clamp(value, 0, 1); NaN gives 0.
float Clamp01(float value);

/// a + (b - a) * t with t clamped to [0, 1]; t = 0 gives a and t = 1 gives b exactly.
float Lerp(float a, float b, float t);
/// a + (b - a) * t for any t.
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

/// current moved towards target by at most maxDelta, landing exactly on target when it is
/// within reach. A negative maxDelta moves away from target; NaN maxDelta leaves current.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

/// Critically damped spring smoothing of `current` towards `target` (the closed-form
/// approximation from Game Programming Gems 4). `velocity` is kept by the caller between
/// steps. It never overshoots target: a step that would cross it lands on it with velocity 0.
/// deltaTime <= 0 (or NaN) returns current and leaves velocity as it was; smoothTime is raised
/// to at least 1e-4; a negative or NaN maxSpeed counts as 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
/// The same for a vector; maxSpeed limits the length of the change.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime, float maxSpeed = Infinity);

/// t wrapped into [0, length): t - floor(t / length) * length, so negative t wraps from the top
/// (Repeat(-1, 5) == 4). length <= 0, a NaN and an infinite t give 0.
float Repeat(float t, float length);
/// The truncated floating-point remainder x - y * trunc(x / y), computed exactly; it has the
/// sign of x (TruncatedRemainder(-7, 5) == -2). y == 0, a NaN or an infinite x give 0.
float TruncatedRemainder(float x, float y);
/// t bouncing between 0 and length: 0 at t = 0, length at t = length, 0 again at 2 * length.
/// length <= 0 gives 0.
float PingPong(float t, float length);

/// True when a and b differ by less than a millionth of the larger magnitude (or by less than
/// 8 * Epsilon near zero). Equal values, infinities included, are approximately equal.
bool Approximately(float a, float b);

/// The unsigned angle between two directions in degrees, in [0, 180]. 0 when either vector is
/// (almost) zero, i.e. |from| * |to| < 1e-15.
float Angle(const glm::vec3& from, const glm::vec3& to);
/// Angle(from, to), negative when the turn from `from` to `to` is clockwise seen from the tip
/// of `axis` (the sign of dot(axis, cross(from, to)), with Sign(0) = 1).
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
/// The shortest turn from angle current to angle target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);

/// 1 for value >= 0 (zero included), -1 otherwise (NaN included).
float Sign(float value);

/// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4); saturating.
int RoundToInt(float value);
/// Largest integer <= value; saturating.
int FloorToInt(float value);
/// Smallest integer >= value; saturating.
int CeilToInt(float value);
/// value truncated toward zero; NaN gives 0, values beyond the range (infinities included)
/// give the nearest end of the range.
int32_t SaturatingFloatToInt(double value);
int64_t SaturatingFloatToInt64(double value);

}  // namespace engine::Mathf
