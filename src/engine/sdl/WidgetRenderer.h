#pragma once
// Draws the widgets of every enabled root canvas, in draw order, into a Dear ImGui draw list,
// then the immediate-mode pass (ImmediateGui) over them. Rectangles come from
// RectTransform::ScreenRect through ToWindowRect, the same rectangles the event system hits.
//
//   Image    its sprite from the SpriteAtlas, tinted by its colour: Simple (turned and scaled
//            with its transform), Sliced (nine pieces; the border keeps its size), Filled
//            (only fillAmount of it: a bar, horizontal or vertical, or a pie, radial
//            90/180/360), preserveAspect fitting the sprite into the rectangle. An image with
//            no sprite is a plain rectangle in its colour.
//   RawImage the picture a camera drew into its RenderTexture (GlRenderer::DrawCameraTargets),
//            stretched over the rectangle and tinted
//   Label    laid out by TextLayout (cached: an unchanged label is not laid out again) and
//            drawn from the GlyphAtlas at the exact pixel size, so text is crisp at any
//            window size; rich-text runs keep their colour and size
//   states   the target graphic of a pressed selectable shows its pressedSprite (or is drawn
//            darker), of a non-interactable one its disabledSprite (or dimmed); the focused
//            input field's label gets a blinking caret
// RectMask2D clipping applies to drawing as it does to hits.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/TextLayout.h"

struct ImDrawList;

namespace engine {
class Graphic;
class Image;
class Label;
class Selectable;
struct Color;
struct Rect;
}  // namespace engine

namespace engine::sdl {

class GlyphAtlas;
class SpriteAtlas;

class WidgetRenderer {
public:
    /// Loads the fonts (missing files are logged; text is then drawn in ImGui's own font size
    /// estimate). Needs the GL context current; textures are made on the first Draw.
    WidgetRenderer(const std::string& regularFont, const std::string& boldFont);
    ~WidgetRenderer();

    /// Draws every widget and the immediate pass for a screen `screenHeight` pixels high.
    void Draw(ImDrawList& list, int screenHeight);

    /// How many label layouts were computed (not taken from the cache) so far.
    uint64_t layoutsDone() const { return text_.layoutsDone(); }

private:
    void DrawImage(ImDrawList& list, const Image& image, const std::string& sprite,
                   const Rect& windowRect, const Color& color, int screenHeight);
    /// Draws the label; returns the caret position (end of the text) in window pixels through
    /// caretX/caretY/caretHeight.
    void DrawLabel(ImDrawList& list, const Label& label, const Rect& windowRect, const Color& color,
                   float& caretX, float& caretY, float& caretHeight);

    std::unique_ptr<SpriteAtlas> sprites_;
    std::unique_ptr<GlyphAtlas> glyphs_;
    TextLayoutCache text_;
    std::vector<std::pair<const Graphic*, const Selectable*>> stateOf_;
};

}  // namespace engine::sdl
