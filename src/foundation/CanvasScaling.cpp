/*
 * Sorts the current screen into phone or tablet and logs the figures behind the choice. Awake runs
 * setcanvas, which asks isDeviceTablet, which in turn calls GetDeviceType; each such call measures
 * again and overwrites the shared isTablet, while the tablet member keeps this component's own
 * copy.
 */
#include "foundation/CanvasScaling.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/input/Screen.h"
#include "engine/util/Log.h"

namespace game {

namespace {

std::string Text(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is built from the end pointer it returns.
    return std::string(buffer, result.ptr);
}

const char* Text(bool value) {
    return value ? "True" : "False";
}

const char* Name(CanvasScaling::ENUM_Device_Type type) {
    return type == CanvasScaling::ENUM_Device_Type::Tablet ? "Tablet" : "Phone";
}

}  // namespace

CanvasScaling::ENUM_Device_Type CanvasScaling::GetDeviceType() {
    const int width = engine::Screen::width;
    const int height = engine::Screen::height;
    if ((width == 1080 && height == 1920) || (width == 1920 && height == 1080)) {
        isTablet = false;
        return ENUM_Device_Type::Phone;
    }
    // Guards the divisions below against a zero side; the negated comparison also catches a NaN
    // dpi.
    if (width <= 0 || height <= 0 || !(engine::Screen::dpi > 0.f)) {
        isTablet = false;
        engine::log::Debug("isTabletFalse: the screen reports no size (" + std::to_string(width) +
                          " x " + std::to_string(height) + " at " + Text(engine::Screen::dpi) +
                          " dpi)");
        return ENUM_Device_Type::Phone;
    }
    // Integer division drops the fraction: 2048 x 1536 gives 1, 2400 x 1080 gives 2.
    const int aspect = std::max(width, height) / std::min(width, height);
    const float diagonal = DeviceDiagonalSizeInInches();
    // Both tests must hold. 2048 x 1536 at 264 dpi has aspect 1 and about 9.7 inches, a tablet;
    // 2400 x 1080 at 400 dpi measures about 6.58 inches but has aspect 2, a phone.
    isTablet = aspect < 2 && diagonal > 6.5f;
    engine::log::Debug(std::string("isTablet") + Text(isTablet) + "DeviceDiagonalSizeInInches" +
                      Text(diagonal) + "aspectRatio=" + std::to_string(aspect));
    if (isTablet) {
        engine::log::Debug("tablet selected");
        return ENUM_Device_Type::Tablet;
    }
    return ENUM_Device_Type::Phone;
}

float CanvasScaling::DeviceDiagonalSizeInInches() {
    const float dpi = engine::Screen::dpi;
    if (!(dpi > 0.f)) return 0.f;
    const float w = static_cast<float>(engine::Screen::width) / dpi;
    const float h = static_cast<float>(engine::Screen::height) / dpi;
    return std::sqrt(w * w + h * h);
}

bool CanvasScaling::isDeviceTablet() {
    const ENUM_Device_Type type = GetDeviceType();
    engine::log::Debug(std::string("GetDeviceType") + Name(type));
    return type == ENUM_Device_Type::Tablet;
}

// Depends on orientation, unlike the aspect in GetDeviceType: 1080 x 1920 gives about 1.78, 1920 x
// 1080 gives 0.5625.
float CanvasScaling::GetDeviceAspectRatio() {
    if (engine::Screen::width == 0) return 0.f;
    return static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
}

void CanvasScaling::setcanvas() {
    engine::log::Debug(std::string("Device Type___________________________") +
                      Text(isDeviceTablet()));
    tablet = isDeviceTablet();
}

void CanvasScaling::Awake() {
    setcanvas();
}

}  // namespace game
