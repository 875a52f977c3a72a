/*
 * Maps a screen size to pixels per canvas unit according to the scaler's modes, and keeps one
 * shared counter that constructors and destructors advance.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/util/Mathf.h"

namespace engine {

namespace {
uint64_t g_generation = 1;
}  // namespace

CanvasScaler::CanvasScaler() {
    ++g_generation;
}

CanvasScaler::~CanvasScaler() {
    ++g_generation;
}

uint64_t CanvasScaler::generation() {
    return g_generation;
}

float CanvasScaler::ScaleFactorFor(int width, int height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Written as !(x > 0) so that a NaN reference side also gives 1.
    if (width <= 0 || height <= 0 || !(referenceResolution.x > 0.f) ||
        !(referenceResolution.y > 0.f))
        return 1.f;
    float rw = static_cast<float>(width) / referenceResolution.x;
    float rh = static_cast<float>(height) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float match = Mathf::Clamp01(matchWidthOrHeight);
    // Ratios 2 and 1 with match 0.5 give log2 values 1 and 0, blend 0.5, factor 2^0.5 = 1.414,
    // where a linear blend would give 1.5.
    float logBlend = std::log2(rw) + (std::log2(rh) - std::log2(rw)) * match;
    return std::exp2(logBlend);
}

float CanvasScaler::currentScaleFactor() const {
    return ScaleFactorFor(Screen::width, Screen::height);
}

}  // namespace engine
