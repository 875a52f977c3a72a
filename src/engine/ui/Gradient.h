#pragma once
// A colour gradient over 0..1: colour keys and alpha keys, each a value at a time. Colour and
// alpha are evaluated separately from their own keys, so a bar can shift hue while its alpha
// stays put.

#include <vector>

#include "engine/ui/Color.h"

namespace engine {

struct GradientColorKey {
    Color color;  // its alpha is ignored: alpha comes from the alpha keys
    float time = 0.f;
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f;
};

enum class GradientMode {
    /// Linear blend between neighbouring keys.
    Blend,
    /// Steps: between two keys the value is the later key's.
    Fixed,
};

class Gradient {
public:
    /// White, fully opaque: white keys and alpha 1 at times 0 and 1.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    /// Replaces the keys; they are kept sorted by time (keys at equal times keep their order)
    /// and key times are clamped to 0..1. An empty colour list evaluates to white, an empty alpha
    /// list to alpha 1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode = GradientMode::Blend;

    /// The colour at `time`, clamped to 0..1 (NaN counts as 0). Before the first key the first
    /// key's value holds, after the last key the last key's.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
