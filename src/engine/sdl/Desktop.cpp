/*
 * Runs an App in an SDL window with an OpenGL 3.3 core context until it is closed, quits or
 * reaches its frame limit. Each pass of the loop feeds SDL events through the InputTranslator,
 * steps the app, updates the mixer, waits for the frame cap and swaps buffers. Drawing happens
 * inside the app's step, through a Render hook that draws the scene first and the widgets over it.
 * The hook and the loop share the window size, the view rectangle and the drawing time as locals
 * of RunDesktop.
 */
#include "engine/sdl/Desktop.h"

#include <SDL.h>
#include <GL/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameCap.h"
#include "engine/core/Time.h"
#include "engine/input/InputState.h"
#include "engine/input/Screen.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/InputTranslator.h"
#include "engine/sdl/Mixer.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WidgetRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"

namespace engine::sdl {

namespace {

using Seconds = std::chrono::duration<double>;
double Since(std::chrono::steady_clock::time_point t) {
    return Seconds(std::chrono::steady_clock::now() - t).count();
}

// Everything that lives as long as the window, torn down in reverse order.
class Window {
public:
    // Each handle or flag is set as soon as its step succeeds, so after a false return the
    // destructor undoes just the steps that were completed.
    bool Open(const DesktopOptions& o) {
        // Stops SDL from synthesising mouse events from touches and touches from mouse events,
        // which would deliver one press twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log::Error(std::string("Desktop: SDL cannot start: ") + SDL_GetError());
            return false;
        }
        sdlUp_ = true;
        // SDL applies these attributes when the window and context are created, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.width, o.height, flags);
        if (!window_) {
            log::Error(std::string("Desktop: no window: ") + SDL_GetError());
            return false;
        }
        gl_ = SDL_GL_CreateContext(window_);
        if (!gl_) {
            log::Error(std::string("Desktop: no OpenGL 3.3 core context: ") + SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window_, gl_);
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        imgui_ = true;
        ImGuiIO& io = ImGui::GetIO();
        // Null names keep ImGui from writing its settings and log files.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
        ImGui_ImplOpenGL3_Init("#version 330 core");
        backends_ = true;
        return true;
    }

    ~Window() {
        // The backends go before the ImGui context they are attached to, and the OpenGL context
        // goes before its window.
        if (backends_) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
        }
        if (imgui_) ImGui::DestroyContext();
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        if (sdlUp_) SDL_Quit();
    }

    SDL_Window* window() const { return window_; }

    void DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

private:
    bool sdlUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool imgui_ = false;
    bool backends_ = false;
};

float DisplayDpi(SDL_Window* window) {
    float dpi = 0.f;
    const int display = SDL_GetWindowDisplayIndex(window);
    // An unknown display index falls back to display 0, and a failed or non-positive reading to 96
    // dpi.
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.f)
        return 96.f;
    return dpi;
}

void SetPixelsPerPoint(SDL_Window* window, InputTranslator& translator, int pixelsW, int pixelsH) {
    // SDL reports the mouse in window points while the game works in drawable pixels. A window 400
    // points wide with 800 pixels gives a factor of 2; a zero size gives 1 instead of a division
    // by zero.
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window, &pointsW, &pointsH);
    translator.SetPixelsPerPoint(pointsW > 0 ? static_cast<float>(pixelsW) / pointsW : 1.f,
                                 pointsH > 0 ? static_cast<float>(pixelsH) / pointsH : 1.f);
}

// Queues a move, a press and a release as ordinary SDL events, so a scripted click takes the same
// path through the translator as a real one. The position is in window points, not drawable
// pixels.
void PushClick(const DesktopOptions::Click& c, SDL_Window* window) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.x = c.x;
    e.motion.y = c.y;
    SDL_PushEvent(&e);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event b{};
        b.type = type;
        b.button.windowID = SDL_GetWindowID(window);
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = c.x;
        b.button.y = c.y;
        SDL_PushEvent(&b);
    }
}

}  // namespace

int RunDesktop(App& app, const DesktopOptions& options) {
    // StepManual drives a clock set by hand, so the mismatch is reported before any window opens.
    if (options.fixedStep > 0.0 && !dynamic_cast<ManualClock*>(&app.clock())) {
        log::Error("a window with a fixed step needs an app on a manual clock");
        return 1;
    }
    // Declared before the renderers so that it is destroyed after them, while they may still need
    // the OpenGL context.
    Window win;
    if (!win.Open(options)) return 1;
    // Remembers the value last applied, so the loop touches the swap interval only when the game
    // changes it. Counts above 1 act as 1.
    int vSync = Time::vSyncCount;
    SDL_GL_SetSwapInterval(vSync > 0 ? 1 : 0);
    SDL_StartTextInput();

    WidgetRenderer widgets(options.fontPath, options.boldFontPath);
    GlRenderer scene;
    std::unique_ptr<Mixer> mixer;
    if (options.audio) mixer = std::make_unique<Mixer>();
    InputTranslator translator;
    InputState::Current().mouseIsFinger0 = true;
    EventSystem::Current();

    // The game sees only its view: the largest rectangle of the window's first aspect (portrait)
    // that fits the window, centred, with black bars around it.
    const float aspect =
        options.height > 0 ? static_cast<float>(options.width) / options.height : 9.f / 16.f;
    int windowW = 0, windowH = 0;
    // In drawable pixels from the window's top left. With windowH 1000, y 100 and height 700, the
    // scene's lower edge in GL rows is 1000 - 100 - 700 = 200.
    ViewRect view;
    // Everything that depends on the window size is refreshed here together, so that drawing,
    // Screen and input mapping agree. It reads windowW and windowH, which must be updated first.
    const auto fit = [&] {
        view = FitView(windowW, windowH, aspect);
        SetViewOffset(view.x, view.y);
        Screen::Set(view.width, view.height, DisplayDpi(win.window()));
        SetPixelsPerPoint(win.window(), translator, windowW, windowH);
    };
    win.DrawableSize(windowW, windowH);
    fit();

    FrameCap cap;
    bool closing = false;
    bool screenshotFailed = false;
    std::chrono::steady_clock::time_point closedAt;
    double drawSeconds = 0.0;
    // Captures locals by reference, so it must be removed before this function returns.
    const int hook = app.AddHook(FramePhase::Render, [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // Views that widgets show (a hangar's preview) first: they draw into their own pictures.
        scene.DrawCameraTargets();
        glViewport(0, 0, windowW, windowH);
        // Clearing the whole drawable to black is what leaves the bars around the view.
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // GL counts rows from the bottom.
        scene.DrawScene(view.x, windowH - view.y - view.height, view.width, view.height);
        // The SDL backend writes its own display size and scale here, so the overrides below must
        // follow it and come before ImGui::NewFrame, which reads them.
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGuiIO& io = ImGui::GetIO();
        // The widgets are laid out in drawable pixels; draw in the same units, inside the view.
        io.DisplaySize = ImVec2(static_cast<float>(windowW), static_cast<float>(windowH));
        io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        // Keeps widgets that reach past the view from drawing over the bars.
        list.PushClipRect(ImVec2(static_cast<float>(view.x), static_cast<float>(view.y)),
                          ImVec2(static_cast<float>(view.x + view.width),
                                 static_cast<float>(view.y + view.height)));
        widgets.Draw(list, view.height);
        list.PopClipRect();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        drawSeconds += Since(t0);
    });

    for (int frame = 0;; ++frame) {
        const auto frameStart = std::chrono::steady_clock::now();
        drawSeconds = 0.0;
        // Queued before the poll below, so a click set for frame 10 is handled in frame 10.
        for (const auto& c : options.clicks)
            if (c.frame == frame) PushClick(c, win.window());
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (!translator.Handle(e, app)) open = false;
        }
        // Compares the drawable size itself each frame, so no particular resize event has to be
        // caught.
        int w = 0, h = 0;
        win.DrawableSize(w, h);
        if (w != windowW || h != windowH) {
            windowW = w;
            windowH = h;
            fit();
        }
        if (Time::vSyncCount != vSync) {
            vSync = Time::vSyncCount;
            SDL_GL_SetSwapInterval(vSync > 0 ? 1 : 0);
        }

        if (options.fixedStep > 0.0)
            app.StepManual(options.fixedStep);
        else
            app.Frame();
        if (mixer) mixer->Update();

        // open starts true again each frame, so closing remembers the request and closedAt keeps
        // the time of the first one. Frames go on running while work is pending.
        if (!open && !closing) {
            closing = true;
            closedAt = std::chrono::steady_clock::now();
        }
        // A close waits for work in flight, at most the grace period.
        const bool waitingForWork = closing && options.busy && options.busy() &&
                                    Since(closedAt) < options.closeGraceSeconds;
        // Frames count from 0, so a limit of 60 is reached at frame 59. lastFrameWhen can hold the
        // run open beyond that, and a limit of 0 means none.
        const bool due = options.frames > 0 && frame + 1 >= options.frames &&
                         (!options.lastFrameWhen || options.lastFrameWhen());
        // The grace period delays only a window close; a quit request or a reached frame limit
        // ends the loop at once.
        const bool last = (closing && !waitingForWork) || app.quitRequested() || due;
        // Must read the back buffer before the swap, after which its content is undefined.
        if (last && !options.screenshotPath.empty())
            screenshotFailed =
                !Screenshot::SaveBackBuffer(options.screenshotPath, windowW, windowH);
        // The engine's cap: a frame is shown no sooner than one period after the last.
        if (options.fixedStep <= 0.0) cap.Wait(app.clock(), Time::targetFrameRate);
        const auto swapStart = std::chrono::steady_clock::now();
        SDL_GL_SwapWindow(win.window());
        // The swap may block for vertical sync, and that wait counts as drawing time.
        drawSeconds += Since(swapStart);
        if (options.onFrame) {
            DesktopOptions::FrameTiming t;
            t.frame = frame;
            t.presentTime = Seconds(swapStart.time_since_epoch()).count();
            t.frameSeconds = Since(frameStart);
            t.drawSeconds = drawSeconds;
            // What remains after the hook and the swap, so it includes event handling, audio and
            // the frame cap's wait. A 16 ms frame with 12 ms of drawing leaves 4 ms.
            t.gameSeconds = t.frameSeconds - drawSeconds;
            options.onFrame(t);
        }
        if (last) break;
    }
    // Removed before the quit notice, while the renderers it refers to still exist.
    app.RemoveHook(hook);
    app.SendApplicationQuit();
    SDL_StopTextInput();
    return screenshotFailed ? 1 : 0;
}

}  // namespace engine::sdl
