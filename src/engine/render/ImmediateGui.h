#pragma once
// The immediate-mode drawing pass that runs after the widgets every rendered frame: code that
// wants to paint plain rectangles over the screen (a tinted overlay, a debug area) registers a
// pass, and inside it sets the tint and draws.
//
//   passId_ = engine::ImmediateGui::Current().AddPass([this] {
//       auto& gui = engine::ImmediateGui::Current();
//       gui.color = engine::Color(0.f, 1.f, 0.f, 0.1f);
//       gui.DrawTexture(engine::Rect(x0, 0.f, x1 - x0, engine::Screen::height));
//       gui.color = engine::Color::white;
//   });
//   ...  engine::ImmediateGui::Current().RemovePass(passId_);   // in OnDisable
//
// Rectangles are screen pixels with the origin at the bottom-left corner, like every other
// screen rectangle in the engine. The texture drawn is plain white, so what shows is the tint.
// Headless, nothing runs the passes unless a test calls Run().

#include <functional>
#include <vector>

#include "engine/core/App.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

class ImmediateGui : public Service {
public:
    struct Command {
        Rect rect;
        Color color;
    };

    static ImmediateGui& Current();

    /// The tint of what is drawn next; reset to opaque white before each Run.
    Color color = Color::white;

    int AddPass(std::function<void()> pass);
    void RemovePass(int id);
    size_t passCount() const { return passes_.size(); }

    /// Draws a white rectangle tinted with `color` (inside a pass).
    void DrawTexture(const Rect& screenRect);

    /// Runs every pass in the order added and returns what they drew, first to last.
    const std::vector<Command>& Run();

private:
    struct Pass {
        int id;
        std::function<void()> fn;
    };
    std::vector<Pass> passes_;
    std::vector<Command> commands_;
    int nextId_ = 1;
};

}  // namespace engine
