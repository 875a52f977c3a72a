#pragma once
// Draws the widgets of every enabled root canvas, in draw order, into a Dear ImGui draw list,
// then the immediate-mode pass (ImmediateGui) over them. Rectangles come from
// RectTransform::ScreenRect through ToWindowRect, the same rectangles the event system hits.
//
//   Image    a filled rectangle in its colour (alpha included); Filled images show only their
//            fillAmount: a bar (horizontal, vertical) or a pie (radial 90/180/360)
//   Label    DejaVu Sans (bold for bold runs), sized by the font size times the canvas scale,
//            wrapped and aligned in its rectangle; rich-text runs keep their colour and size
//   states   the target graphic of a pressed selectable is drawn darker, of a non-interactable
//            one dimmed; the focused input field's label gets a blinking caret
// RectMask2D clipping applies to drawing as it does to hits.

#include <string>

struct ImDrawList;
struct ImFont;

namespace engine {
class Image;
class Label;
struct Color;
struct Rect;
}  // namespace engine

namespace engine::sdl {

class WidgetRenderer {
public:
    /// Loads the fonts into the current ImGui context's atlas (call before the atlas is built).
    /// Missing font files fall back to ImGui's built-in font, with a warning.
    WidgetRenderer(const std::string& regularFont, const std::string& boldFont);

    /// Draws every widget and the immediate pass for a screen `screenHeight` pixels high.
    void Draw(ImDrawList& list, int screenHeight);

    /// Pixel size the fonts are rasterised at; larger text is scaled up from it.
    static constexpr float kAtlasPixels = 48.f;

private:
    void DrawImage(ImDrawList& list, const Image& image, const Rect& windowRect,
                   const Color& color);
    /// Draws the label's runs; returns the caret position (end of the text) in window pixels
    /// through caretX/caretY/caretHeight.
    void DrawLabel(ImDrawList& list, const Label& label, const Rect& windowRect, const Color& color,
                   float& caretX, float& caretY, float& caretHeight);

    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
};

}  // namespace engine::sdl
