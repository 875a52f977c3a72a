#pragma once
// The screen (window) the game draws to, in pixels. The desktop backend writes it on every resize;
// headless runs and tests set it directly. Default: a 1080 x 1920 portrait phone at 420 dpi.

namespace engine {

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    /// Dots per inch; 0 or less when the platform cannot tell.
    static inline float dpi = 420.f;
    /// The area not covered by notches or rounded corners, in pixels, origin bottom-left.
    struct Rect {
        float x, y, width, height;
    };
    static inline Rect safeArea{0.f, 0.f, 1080.f, 1920.f};

    static void Set(int w, int h, float d = 420.f) {
        width = w;
        height = h;
        dpi = d;
        safeArea = {0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
    }
};

}  // namespace engine
