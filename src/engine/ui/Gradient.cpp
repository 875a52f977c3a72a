/*
 * Stores colour and alpha keys sorted by time and samples each list separately through one shared
 * search. SetKeys establishes the order and range that the search relies on, so keys must enter
 * through it.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>

#include "engine/util/Mathf.h"

namespace engine {

namespace {

/// Evaluates sorted keys whose value type V blends with `lerp`.
template <class Key, class V, class Get, class LerpFn>
V EvaluateKeys(const std::vector<Key>& keys, float t, GradientMode mode, V none, Get get,
               LerpFn lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    // Past the two end checks t lies strictly between the first and last times, so the scan stops
    // at a valid key with a.time < t <= b.time. Two keys at 0.5 thus make a hard edge: 0.5 itself
    // takes the first, anything later blends from the second.
    size_t next = 1;
    while (next < keys.size() && keys[next].time < t) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    if (mode == GradientMode::Fixed) return get(b);
    float span = b.time - a.time;
    if (span <= 0.f) return get(b);
    // Keys at 0.2 and 0.6 with t 0.3 give a weight of 0.1 / 0.4 = 0.25.
    return lerp(get(a), get(b), (t - a.time) / span);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white, 0.f}, {Color::white, 1.f}}, alphaKeys_{{1.f, 0.f}, {1.f, 1.f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode m)
    : mode(m) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    // Clamping precedes sorting, so keys at 1.5 and 1.2 both become 1 and keep the caller's order.
    for (auto& k : colorKeys) k.time = Mathf::Clamp01(k.time);
    for (auto& k : alphaKeys) k.time = Mathf::Clamp01(k.time);
    auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    float t = Mathf::Clamp01(time);
    Color rgb = EvaluateKeys(
        colorKeys_, t, mode, Color::white, [](const GradientColorKey& k) { return k.color; },
        [](const Color& a, const Color& b, float f) { return Color::LerpUnclamped(a, b, f); });
    float alpha = EvaluateKeys(
        alphaKeys_, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return a + (b - a) * f; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
