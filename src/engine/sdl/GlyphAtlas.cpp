/*
 * Packs glyph coverage into a CPU copy of the texture and sends the changed rows to OpenGL. Get
 * looks a glyph up, or rasterises it onto the current shelf and widens the dirty row range; Upload
 * sends that range and resets it; EndFrame empties everything once a glyph did not fit. The
 * constructor needs a current GL context, and references to stored glyphs die when EndFrame clears
 * the map.
 */
#include "engine/sdl/GlyphAtlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine::sdl {

GlyphAtlas::GlyphAtlas() : pixels_(static_cast<size_t>(kSize) * kSize * 4, 0) {
    // Colour stays white even where alpha is 0, so linear filtering at a glyph's edge does not
    // blend in black.
    for (size_t i = 0; i < pixels_.size(); i += 4) pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
    glyphs_.reserve(1024);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codepoint, bool bold, float pixelSize) {
    const int size = std::max(4, static_cast<int>(std::lround(pixelSize)));
    // Codepoint in bits 0-31, bold in bit 32, size from bit 33 up: a bold 'A' asked for at 15.6
    // becomes size 16 and key 0x2100000041.
    const uint64_t key = static_cast<uint64_t>(codepoint) | (bold ? 1ull << 32 : 0ull) |
                         (static_cast<uint64_t>(size) << 33);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    const Font& font = bold ? Font::Bold() : Font::Regular();
    int w = 0, h = 0, xo = 0, yo = 0;
    if (font.RasterGlyph(codepoint, static_cast<float>(size), scratch_, w, h, xo, yo)) {
        // Starts a new shelf when the glyph and its one-pixel gap pass the right edge: x_ 2000
        // with w 50 gives 2051, over 2048.
        if (x_ + w + 1 > kSize) {
            x_ = 1;
            y_ += shelf_ + 1;
            shelf_ = 0;
        }
        if (y_ + h + 1 > kSize) {
            // Full: draw this glyph as nothing this frame; the atlas restarts between frames.
            full_ = true;
            static const Glyph none;
            return none;
        }
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                pixels_[(static_cast<size_t>(y_ + row) * kSize + x_ + col) * 4 + 3] =
                    scratch_[static_cast<size_t>(row) * w + col];
        g.u0 = static_cast<float>(x_) / kSize;
        g.v0 = static_cast<float>(y_) / kSize;
        g.u1 = static_cast<float>(x_ + w) / kSize;
        g.v1 = static_cast<float>(y_ + h) / kSize;
        g.width = w;
        g.height = h;
        g.xOffset = xo;
        g.yOffset = yo;
        g.ink = true;
        dirtyTop_ = std::min(dirtyTop_, y_);
        dirtyBottom_ = std::max(dirtyBottom_, y_ + h);
        x_ += w + 1;
        shelf_ = std::max(shelf_, h);
    }
    // A glyph that gave no raster is stored too, with ink false, so later calls do not try it
    // again.
    return glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::Upload() {
    if (dirtyBottom_ <= dirtyTop_) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyTop_, kSize, dirtyBottom_ - dirtyTop_, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels_.data() + static_cast<size_t>(dirtyTop_) * kSize * 4);
    dirtyTop_ = kSize;
    dirtyBottom_ = 0;
}

void GlyphAtlas::EndFrame() {
    if (!full_) return;
    full_ = false;
    glyphs_.clear();
    // Clearing alpha is enough, as the colour is white throughout. The full dirty range set below
    // makes the next Upload wipe the old glyphs from the texture.
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 0;
    x_ = y_ = 1;
    shelf_ = 0;
    dirtyTop_ = 0;
    dirtyBottom_ = kSize;
}

}  // namespace engine::sdl
