#pragma once
// A TrueType font: metrics for laying text out (every backend) and glyph bitmaps for drawing it
// (the desktop backend). The game uses one family, DejaVu Sans, regular and bold, from the
// fonts-dejavu-core package; Regular() and Bold() load it on first use.
//
// Sizes are "pixel heights": a font drawn at size 48 has ascent - descent = 48 units, the same
// meaning Label::fontSize has, so a single line of text at size s is s high.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The game's regular and bold faces (loaded once; a missing file is logged and the font
    /// then measures every glyph as 0.6 of its size, so layout still works headless).
    static Font& Regular();
    static Font& Bold();
    /// Loads other files into Regular() and Bold() (the desktop options may name them).
    static void UseFiles(const std::string& regular, const std::string& bold);
    static const char* kRegularPath;
    static const char* kBoldPath;

    bool Load(const std::filesystem::path& file, std::string& error);
    bool loaded() const { return loaded_; }

    /// Horizontal advance of `cp` at `size`, kerning with `next` included (0: none).
    float Advance(char32_t cp, char32_t next, float size) const;
    /// The kerning adjustment between `cp` and the following `next`, at `size`.
    float Kerning(char32_t cp, char32_t next, float size) const;
    /// Distance from the baseline up to the top of the tallest glyphs, at `size`.
    float Ascent(float size) const { return ascent_ * size; }
    /// Distance from one baseline to the next, at `size` (a little more than size).
    float LineAdvance(float size) const { return lineAdvance_ * size; }

    /// A glyph as an 8-bit coverage bitmap at pixel height `size` (whole pixels): width, height
    /// and the offset of its top-left corner from the pen position on the baseline (y down).
    /// Returns false (and an empty bitmap) for a glyph with no ink, such as a space.
    bool RasterGlyph(char32_t cp, float size, std::vector<uint8_t>& bitmap, int& width,
                     int& height, int& xOffset, int& yOffset) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool loaded_ = false;
    float ascent_ = 0.8f;       // per unit of size
    float lineAdvance_ = 1.2f;  // per unit of size
    /// Advances of the Latin-1 range in font units times the size scale at size 1.
    std::vector<float> latinAdvance_;
};

}  // namespace engine
