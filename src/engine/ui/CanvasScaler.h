#pragma once
// Decides a canvas's scale factor (pixels per canvas unit) from the screen size, so a layout made
// for a reference resolution fills screens of other sizes and shapes.
//
// ScaleWithScreenSize with MatchWidthOrHeight blends the width ratio and the height ratio
// logarithmically: factor = 2^lerp(log2(width / refWidth), log2(height / refHeight), match).
// match 0 follows the width, 1 the height, 0.5 the geometric mean. Expand takes the smaller ratio
// (the whole reference layout stays on screen), Shrink the larger.

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    CanvasScaler();
    ~CanvasScaler() override;

    /// A value that changes whenever a CanvasScaler is created or destroyed, so that a canvas
    /// may keep a pointer to its scaler while it holds.
    static uint64_t generation();

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// The factor in ConstantPixelSize mode.
    float scaleFactor = 1.f;
    glm::vec2 referenceResolution{1080.f, 1920.f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 = match width, 1 = match height; values outside 0..1 are clamped.
    float matchWidthOrHeight = 0.f;

    /// The factor for a screen of `width` x `height` pixels. A screen or reference with a side
    /// of 0 or less gives 1.
    float ScaleFactorFor(int width, int height) const;
    /// The factor for the current engine::Screen.
    float currentScaleFactor() const;
};

}  // namespace engine
