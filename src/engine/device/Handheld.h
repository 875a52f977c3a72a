#pragma once

namespace engine {

class Handheld {
public:
    Handheld() = delete;

    /// A short vibration of the device (logged on the desktop, recorded headless).
    static void Vibrate();
};

}  // namespace engine
