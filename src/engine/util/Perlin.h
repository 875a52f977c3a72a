#pragma once
// 2D gradient noise for placement tests and wobble. Deterministic: the permutation table is
// fixed, so the same point gives the same value in every run and on every machine.

namespace engine::Mathf {

/// Improved Perlin noise at (x, y), remapped from [-1, 1] to [0, 1] and clamped there. Integer
/// lattice points give exactly 0.5; the pattern repeats every 256 units on each axis. A NaN or
/// infinite coordinate gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace engine::Mathf
