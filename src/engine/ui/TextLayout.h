#pragma once
// Where each glyph of a label goes. The same layout serves the desktop renderer (which draws the
// glyphs) and headless checks (which ask whether a text fits its rectangle), so a text that the
// layout test passes is a text that is drawn inside its rectangle.
//
// Lines break at spaces when the label wraps (a word longer than the line overflows it), and at
// every "\n" / <br>. Lines are aligned left, centre or right, the block top, middle or bottom.
// A shrink-to-fit label that does not fit at its font size is laid out at the largest size, down
// to its minimum, at which it fits (rich-text sizes shrink in proportion).
//
// Positions are in the units the rectangle is given in (pixels for drawing, canvas units for
// checks), from the rectangle's top-left corner, y down.
//
// TextLayoutCache keeps each label's last layout and redoes it only when the text, the rectangle
// or a setting changed, so an unchanged HUD lays out (and allocates) nothing frame after frame.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

namespace engine {

class Font;

struct LaidGlyph {
    char32_t codepoint = 0;
    bool bold = false;
    float size = 0.f;
    /// Pen position: left end of the glyph on its baseline.
    float x = 0.f;
    float baseline = 0.f;
    Color color;
    /// Set for glyphs of a rich-text colour tag: `color` is theirs (its alpha is still multiplied
    /// by the label's). Otherwise `color` is the settings' colour and a renderer may apply the
    /// label's current draw colour instead, so a fade needs no new layout.
    bool ownColor = false;
    bool underline = false;
    bool strikethrough = false;
};

/// An underline or a strikethrough.
struct LaidLine {
    float x0 = 0.f, x1 = 0.f, y = 0.f, thickness = 1.f;
    Color color;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> decorations;
    /// The label's size after shrink-to-fit (the font size when it fits or cannot shrink).
    float fontSize = 0.f;
    /// Whether every line lies within the rectangle's width and the block within its height.
    bool fits = true;
    /// Size of the laid-out block (widest line, sum of the line heights).
    glm::vec2 extent{0.f};
    int lineCount = 0;
    /// The pen position after the last glyph (top of its line), and that line's height.
    glm::vec2 caret{0.f};
    float caretHeight = 0.f;

    // Working space, kept to save allocations between layouts.
    struct Line {
        size_t first = 0, end = 0;  // glyph range
        float width = 0.f, height = 0.f, ascent = 0.f;
    };
    std::vector<Line> lines;
    std::vector<float> advances;
};

struct TextSettings {
    float fontSize = 36.f;
    float minFontSize = 12.f;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool wrap = true;
    bool bold = false;
    bool shrinkToFit = false;
    Color color = Color::white;
    /// Multiplies every size: pixels per rectangle unit (1 for canvas units).
    float scale = 1.f;

    static TextSettings Of(const Label& label, float scale = 1.f);
    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

class TextLayout {
public:
    /// Lays `runs` out in a rectangle of `size`. Uses Font::Regular() and Font::Bold().
    static void Layout(const std::vector<TextRun>& runs, const TextSettings& settings,
                       glm::vec2 size, TextLayoutResult& out);
    /// The label's own text, settings and colour (the colour as given, not the draw colour).
    static void Layout(const Label& label, glm::vec2 size, float scale, TextLayoutResult& out);
};

class TextLayoutCache {
public:
    /// The layout of `label` in a rectangle of `size` at `scale`; laid out again only when
    /// something it depends on changed (its colour does not count: see LaidGlyph::ownColor).
    const TextLayoutResult& Get(const Label& label, glm::vec2 size, float scale);
    /// Forgets labels not asked for during the last `frames` calls of EndFrame.
    void EndFrame(int keepFrames = 300);
    size_t size() const { return entries_.size(); }
    /// How many layouts were computed (not served from the cache); for tests and benchmarks.
    uint64_t layoutsDone() const { return layoutsDone_; }

private:
    struct Entry {
        std::string text;
        TextSettings settings;
        bool rich = true;
        glm::vec2 size{-1.f};
        uint64_t lastFrame = 0;
        TextLayoutResult result;
    };
    std::unordered_map<const Label*, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t layoutsDone_ = 0;
};

}  // namespace engine
