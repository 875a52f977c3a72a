#pragma once
// How RunDesktop opens its window and how long it runs.

#include <functional>
#include <string>
#include <vector>

namespace engine::sdl {

struct DesktopOptions {
    /// Window size in pixels (portrait by default); the window is resizable.
    int width = 540;
    int height = 960;
    std::string title = "orvanflarn";
    bool resizable = true;

    /// Frames to run before stopping as if the window were closed; 0 runs until it is closed
    /// (or the app asks to quit).
    int frames = 0;
    /// When set, the last frame (frame `frames`, or the frame in which the window closes) is
    /// saved to this PNG file before it is shown.
    std::string screenshotPath;
    /// When set, frame `frames` is the first that may be the last: the loop goes on until a
    /// frame after which this returns true (or the window closes). For screenshots that wait
    /// for something to be in the picture.
    std::function<bool()> lastFrameWhen;
    /// Seconds each frame advances the app's clock, whatever the frame took to draw; 0 runs on
    /// the clock as it is. Needs an app on a manual clock (App(std::make_unique<ManualClock>())):
    /// the window then plays the very frames a headless run of the same steps plays, and the
    /// engine's frame cap does not wait.
    double fixedStep = 0.0;

    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// False: no sound at all (the audio layer still records what plays).
    bool audio = true;

    /// A click of the left mouse button at a window pixel (x right, y down from the top-left),
    /// pushed through SDL's own event queue before frame `frame` (0-based), so it travels the
    /// same path as a real click. For scripted checks of the window.
    struct Click {
        int frame = 0;
        int x = 0;
        int y = 0;
    };
    std::vector<Click> clicks;

    /// Asked after the window was closed: true while work the game must not lose is in flight
    /// (a save waiting for its reply). Frames then go on, the window still shown, until it
    /// returns false or closeGraceSeconds have passed, and the loop ends after that.
    std::function<bool()> busy;
    double closeGraceSeconds = 12.0;

    /// Per-frame timings, for benchmarks: the whole loop iteration, the part spent drawing
    /// (scene, widgets and the buffer swap), and the rest (game code and engine bookkeeping);
    /// `presentTime` is the steady-clock time (seconds) at which the frame was handed to the
    /// display, after the frame pacing and the engine's cap waited.
    struct FrameTiming {
        int frame = 0;
        double presentTime = 0.0;
        double frameSeconds = 0.0;
        double drawSeconds = 0.0;
        double gameSeconds = 0.0;
    };
    std::function<void(const FrameTiming&)> onFrame;
};

}  // namespace engine::sdl
