#pragma once
// The desktop front end: opens an SDL2 window with an OpenGL 3.3 core context, and runs the
// app's frame loop in it until the window is closed (or the options' frame count is reached, or
// the app asks to quit):
//
//   engine::App app;                       // on the steady clock
//   ... build list, first scene ...
//   return engine::sdl::RunDesktop(app, options);
//
// Each loop iteration: SDL events become engine input and application events, then App::Frame()
// (with a fixed step, App::StepManual) runs once (its Render phase draws the 3D scene, the widgets and the immediate pass), the
// mixer follows the frame's sound events, the engine's cap (Time::targetFrameRate, see FrameCap)
// waits, and the buffers are swapped. A game's own pacing runs inside App::Frame, at the end of
// the frame; the swap waits for the display only when Time::vSyncCount > 0. The engine's Screen follows the drawable size of the window. At the
// end, OnApplicationQuit runs on every behaviour.

#include "engine/sdl/DesktopOptions.h"

namespace engine {
class App;
}

namespace engine::sdl {

/// Returns the process exit code: 0 after a normal end, 1 when the window or the GL context
/// cannot be made or the screenshot cannot be written (logged).
int RunDesktop(App& app, const DesktopOptions& options);

}  // namespace engine::sdl
