#pragma once
// Glyph bitmaps of the game's font at the exact pixel sizes drawn, in one OpenGL texture. A
// glyph is rasterised the first time it is asked for at a size (whole pixels), so text is crisp
// at every window size; later frames only look it up. When the texture is full it is emptied
// and refilled by the glyphs of the following frames.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::sdl {

class GlyphAtlas {
public:
    struct Glyph {
        float u0 = 0.f, v0 = 0.f, u1 = 0.f, v1 = 0.f;
        int width = 0, height = 0, xOffset = 0, yOffset = 0;
        bool ink = false;  // false for spaces: nothing to draw
    };

    GlyphAtlas();
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// The glyph at `pixelSize` (rounded to whole pixels, at least 4).
    const Glyph& Get(char32_t codepoint, bool bold, float pixelSize);
    /// Sends glyphs added since the last call to the texture; call before drawing.
    void Upload();
    /// Empties the atlas when it filled up during the frame (call between frames).
    void EndFrame();
    unsigned texture() const { return texture_; }

    static constexpr int kSize = 2048;

private:
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::vector<unsigned char> pixels_;  // RGBA: white with the coverage as alpha
    std::vector<uint8_t> scratch_;
    unsigned texture_ = 0;
    int x_ = 1, y_ = 1, shelf_ = 0;
    int dirtyTop_ = kSize, dirtyBottom_ = 0;
    bool full_ = false;
};

}  // namespace engine::sdl
