#pragma once
// Classifies the device as a phone or a tablet from its screen (engine::Screen: size in pixels
// and dots per inch) and keeps the result. A tablet has an aspect below 2 (larger side divided
// by the smaller, in whole numbers) and a diagonal of more than 6.5 inches; a 1080 x 1920 screen
// is always a phone. A screen with a side of 0 or less, or whose dpi is unknown (0 or less),
// is classed a phone: without a size there is nothing to tell a tablet by.

#include "engine/core/Component.h"

namespace game {

class CanvasScaling : public engine::Behaviour {
public:
    enum class ENUM_Device_Type { Tablet = 0, Phone = 1 };

    /// Set in the scene; nothing reads it.
    bool keepScaleOne = false;
    /// The result of the last GetDeviceType.
    static inline bool isTablet = false;
    /// This component's device class, set when it wakes.
    bool tablet = false;

    /// The device class of the current screen; also sets isTablet.
    static ENUM_Device_Type GetDeviceType();
    /// sqrt((width / dpi)^2 + (height / dpi)^2) in single precision; 0 when the dpi is 0 or less.
    static float DeviceDiagonalSizeInInches();

    /// Logs "GetDeviceType" and the type's name, then whether GetDeviceType gives Tablet.
    bool isDeviceTablet();
    /// Screen height divided by width; 0 for a screen without width.
    static float GetDeviceAspectRatio();
    /// Logs the class and keeps it in `tablet`. The canvas scaler is left as the scene set it.
    void setcanvas();

    void Awake() override;
};

}  // namespace game
