/*
 * Turns styled text runs into positioned glyphs, underline and strikethrough segments and a caret.
 * LayoutAt does one full pass at a given size factor: it places glyphs from x = 0 and breaks
 * lines, then measures the block, then shifts each line into its aligned place. TextLayout::Layout
 * repeats that pass to search for a size that fits, and TextLayoutCache avoids it while a label's
 * inputs stay the same. In a result, glyphs and advances run in parallel, and lines index into
 * both.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

namespace {

// Decodes one UTF-8 code point at `i` (advancing it); malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    // The caller must make sure that `i` is below s.size(), as the first byte is read unchecked.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int extra = 0;
    char32_t cp;
    if (c < 0x80) {
        cp = c;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        extra = 3;
    } else {
        // One byte is consumed even when it can't start a sequence, so the caller's loop always
        // advances.
        ++i;
        return 0xFFFD;
    }
    ++i;
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a valid character right after a truncated
        // sequence is still decoded.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3F);
        ++i;
    }
    return cp;
}

// Closes the line that ends before glyph `end`: its range, ink width, height and ascent.
void CloseLine(TextLayoutResult& out, size_t first, size_t end, float baseSize) {
    TextLayoutResult::Line line;
    line.first = first;
    line.end = end;
    float maxSize = 0.f;
    for (size_t j = first; j < end; ++j) {
        const LaidGlyph& g = out.glyphs[j];
        maxSize = std::max(maxSize, g.size);
        // Trailing spaces stay out of the width, so they neither shift centred or right-aligned
        // lines nor make a line count as too wide.
        if (g.codepoint != U' ') line.width = std::max(line.width, g.x + out.advances[j]);
    }
    // A line without glyphs, from an empty text or a blank line, still gets the base height.
    if (maxSize <= 0.f) maxSize = baseSize;
    line.height = maxSize;
    line.ascent = Font::Regular().Ascent(maxSize);
    out.lines.push_back(line);
}

void LayoutAt(const std::vector<TextRun>& runs, const TextSettings& s, glm::vec2 box, float factor,
              TextLayoutResult& out) {
    out.glyphs.clear();
    out.decorations.clear();
    out.lines.clear();
    out.advances.clear();
    const float base = s.fontSize * s.scale * factor;
    // The half unit of slack absorbs rounding; the `fits` test below uses the same slack, so a
    // line accepted here is not rejected there.
    const float width = box.x + 0.5f;
    size_t lineStart = 0;
    // SIZE_MAX means that the current line has no space to break at yet.
    size_t lastSpace = SIZE_MAX;
    float pen = 0.f;
    for (const TextRun& run : runs) {
        const bool bold = s.bold || run.bold;
        const Font& font = bold ? Font::Bold() : Font::Regular();
        float size = base;
        if (run.size)
            size = run.sizeIsPercent ? base * *run.size / 100.f : *run.size * s.scale * factor;
        // Tag sizes shrink with factor as well: an absolute 20 at scale 2 and factor 0.5 gives 20,
        // and 50% of a base of 40 gives 20. The result never goes below 1.
        size = std::max(size, 1.f);
        Color color = s.color;
        if (run.color) color = Color(run.color->r, run.color->g, run.color->b,
                                     run.color->a * s.color.a);
        // Starts over with each run, so no kerning is applied across a change of style.
        char32_t previous = 0;
        size_t i = 0;
        while (i < run.text.size()) {
            const char32_t cp = NextCodePoint(run.text, i);
            if (cp == U'\n') {
                CloseLine(out, lineStart, out.glyphs.size(), base);
                lineStart = out.glyphs.size();
                lastSpace = SIZE_MAX;
                pen = 0.f;
                previous = 0;
                continue;
            }
            if (previous && out.glyphs.size() > lineStart) {
                const float kern = font.Kerning(previous, cp, size);
                // Kerning goes into the previous glyph's advance as well as the pen, so that line
                // widths and underlines, which use x plus advance, agree with the glyph positions.
                out.advances.back() += kern;
                pen += kern;
            }
            const float advance = font.Advance(cp, 0, size);
            // A space never triggers a wrap; it may hang past the edge and then serves as the next
            // break point.
            if (s.wrap && cp != U' ' && pen + advance > width && lastSpace != SIZE_MAX) {
                // Move the word after the last space to a new line.
                CloseLine(out, lineStart, lastSpace + 1, base);
                lineStart = lastSpace + 1;
                // Example with advances of 10 and a box 45 wide: in "aa bb" the last b would end
                // at 50, so the line closes after the space, the first b moves from x = 30 to 0,
                // and the pen goes from 40 to 10. If no glyph follows the space, the shift is the
                // pen itself and the new line starts at 0.
                const float shift = lineStart < out.glyphs.size() ? out.glyphs[lineStart].x : pen;
                for (size_t j = lineStart; j < out.glyphs.size(); ++j) out.glyphs[j].x -= shift;
                pen -= shift;
                lastSpace = SIZE_MAX;
            }
            LaidGlyph g;
            g.codepoint = cp;
            g.bold = bold;
            g.size = size;
            g.x = pen;
            g.color = color;
            g.ownColor = run.color.has_value();
            g.underline = run.underline;
            g.strikethrough = run.strikethrough;
            out.glyphs.push_back(g);
            out.advances.push_back(advance);
            if (cp == U' ') lastSpace = out.glyphs.size() - 1;
            pen += advance;
            previous = cp;
        }
    }
    // Runs even for empty text, so there is at least one line and the caret gets a position and
    // height.
    CloseLine(out, lineStart, out.glyphs.size(), base);

    const Font& metrics = Font::Regular();
    float total = 0.f, widest = 0.f;
    for (size_t l = 0; l < out.lines.size(); ++l) {
        const auto& line = out.lines[l];
        // The last line adds only its own height: two lines of height 20 with a line advance of 24
        // total 44, not 48.
        total += l + 1 < out.lines.size() ? metrics.LineAdvance(line.height) : line.height;
        widest = std::max(widest, line.width);
    }
    out.extent = {widest, total};
    out.lineCount = static_cast<int>(out.lines.size());
    out.fits = widest <= box.x + 0.5f && total <= box.y + 0.5f;

    const int a = static_cast<int>(s.alignment);
    // For example, 5 gives column 2 and row 1: right-aligned, vertically centred.
    const int column = a % 3, row = a / 3;  // 0 left / top, 1 centre, 2 right / bottom
    float top = 0.f;
    // When the block is taller than the box, `top` goes negative and the text overflows equally
    // above and below.
    if (row == 1) top = (box.y - total) * 0.5f;
    if (row == 2) top = box.y - total;
    for (size_t l = 0; l < out.lines.size(); ++l) {
        const auto& line = out.lines[l];
        float left = 0.f;
        if (column == 1) left = (box.x - line.width) * 0.5f;
        if (column == 2) left = box.x - line.width;
        const float baseline = top + line.ascent;
        for (size_t j = line.first; j < line.end; ++j) {
            LaidGlyph& g = out.glyphs[j];
            g.x += left;
            g.baseline = baseline;
            if (!(g.underline || g.strikethrough) || g.codepoint == U' ') continue;
            const float y = g.underline ? baseline + g.size * 0.12f : baseline - g.size * 0.28f;
            const float x1 = g.x + out.advances[j];
            LaidLine* last = out.decorations.empty() ? nullptr : &out.decorations.back();
            // Neighbouring glyphs extend one segment when height and colour match and the ends
            // meet within one unit. A size change alters y and so starts a new segment.
            if (last && last->y == y && last->color == g.color && std::abs(last->x1 - g.x) < 1.f &&
                g.x >= last->x0) {
                last->x1 = x1;
            } else {
                out.decorations.push_back({g.x, x1, y, std::max(1.f, g.size / 16.f), g.color});
            }
        }
        if (l + 1 == out.lines.size()) {
            float end = left;
            // The last glyph's advance is used rather than the line width, so the caret moves past
            // trailing spaces.
            if (line.end > line.first) end = out.glyphs[line.end - 1].x + out.advances[line.end - 1];
            out.caret = {end, top};
            out.caretHeight = line.height;
        }
        top += metrics.LineAdvance(line.height);
    }
}

}  // namespace

TextSettings TextSettings::Of(const Label& label, float scale) {
    TextSettings s;
    s.fontSize = label.fontSize();
    // Capped so that the minimum never exceeds the font size; when they are equal, Layout skips
    // shrinking.
    s.minFontSize = std::min(label.minFontSize, label.fontSize());
    s.alignment = label.alignment;
    s.wrap = label.wordWrap;
    s.bold = label.bold;
    s.shrinkToFit = label.shrinkToFit;
    s.color = label.color();
    s.scale = scale;
    return s;
}

void TextLayout::Layout(const std::vector<TextRun>& runs, const TextSettings& s, glm::vec2 size,
                        TextLayoutResult& out) {
    LayoutAt(runs, s, size, 1.f, out);
    out.fontSize = s.fontSize;
    // Past this test 0 < minFontSize < fontSize holds, so the division below is defined and `lo`
    // lies strictly between 0 and 1.
    if (out.fits || !s.shrinkToFit || !(s.minFontSize > 0.f) || s.minFontSize >= s.fontSize)
        return;
    // The largest factor at which the text fits, to a fraction of a percent.
    float lo = s.minFontSize / s.fontSize, hi = 1.f;
    LayoutAt(runs, s, size, lo, out);
    // Invariant of the search: `lo` fits and `hi` does not. Ten halvings narrow the gap to 1/1024
    // of its start.
    if (out.fits) {
        for (int step = 0; step < 10; ++step) {
            const float mid = (lo + hi) * 0.5f;
            LayoutAt(runs, s, size, mid, out);
            if (out.fits)
                lo = mid;
            else
                hi = mid;
        }
    }
    // The last probe may have been a size that failed, so the output is rebuilt at `lo`. If even
    // the minimum did not fit, this leaves that overflowing layout with `fits` false.
    LayoutAt(runs, s, size, lo, out);
    out.fontSize = s.fontSize * lo;
}

void TextLayout::Layout(const Label& label, glm::vec2 size, float scale, TextLayoutResult& out) {
    Layout(label.Runs(), TextSettings::Of(label, scale), size, out);
}

const TextLayoutResult& TextLayoutCache::Get(const Label& label, glm::vec2 size, float scale) {
    // A new entry has size (-1, -1), which no real rectangle matches, so the first request does
    // the layout. References to map values survive rehashing, so a returned result stays valid
    // until EndFrame drops the entry, though a later Get for the same label may rewrite it.
    Entry& e = entries_[&label];
    TextSettings settings = TextSettings::Of(label, scale);
    // A fixed white keeps colour out of the comparison, so fading a label does not force a new
    // layout.
    settings.color = Color::white;
    e.lastFrame = frame_;
    if (e.size == size && e.rich == label.richText() && e.settings == settings &&
        e.text == label.text())
        return e.result;
    e.text = label.text();
    e.settings = settings;
    e.rich = label.richText();
    e.size = size;
    TextLayout::Layout(label.Runs(), settings, size, e.result);
    ++layoutsDone_;
    return e.result;
}

void TextLayoutCache::EndFrame(int keepFrames) {
    ++frame_;
    // Stale entries are swept only on every 64th call. With keepFrames 300, a label last used at
    // frame 10 survives the sweep at 256 (age 246) and goes at 320 (age 310).
    if (frame_ % 64 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > static_cast<uint64_t>(keepFrames))
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
