/*
 * Reads TrueType files through stb_truetype and answers text measuring and glyph drawing requests.
 * Load stores metrics for a pixel height of 1, which the measuring calls multiply by the requested
 * size, while RasterGlyph works out its own scale. UseFiles replaces the contents of the two
 * shared fonts in place, so references to them stay good. Until a load succeeds, widths are
 * estimated and no glyph is drawn.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/util/Log.h"

namespace engine {

struct Font::Impl {
    std::vector<unsigned char> data;
    // Points into `data`, so those bytes must stay in place as long as this is used.
    stbtt_fontinfo info{};
    float unitScale = 0.f;  // scale for a pixel height of 1
};

const char* Font::kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* Font::kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

namespace {
Font& LoadOnce(Font& font, const std::string& path) {
    std::string error;
    if (!font.Load(path, error)) log::Warning("Font: " + error + "; text is measured roughly");
    return font;
}
}  // namespace

Font& Font::Regular() {
    static Font font;
    // This initializer runs the load on the first call only, even when that load fails.
    static Font& loaded = LoadOnce(font, kRegularPath);
    return loaded;
}

Font& Font::Bold() {
    static Font font;
    static Font& loaded = LoadOnce(font, kBoldPath);
    return loaded;
}

void Font::UseFiles(const std::string& regular, const std::string& bold) {
    // Regular() tries the default file first, so if that loaded, a bad path here leaves it in use.
    if (regular != kRegularPath) LoadOnce(Regular(), regular);
    if (bold != kBoldPath) LoadOnce(Bold(), bold);
}

bool Font::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "font file not found: " + file.string();
        return false;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // Built aside and swapped in at the end, so a failed load leaves the earlier font whole.
    auto impl = std::make_unique<Impl>();
    impl->data = std::move(data);
    // The empty test comes first because the offset look-up reads header bytes from the buffer.
    if (impl->data.empty() ||
        !stbtt_InitFont(&impl->info, impl->data.data(),
                        stbtt_GetFontOffsetForIndex(impl->data.data(), 0))) {
        error = "not a TrueType font: " + file.string();
        return false;
    }
    impl->unitScale = stbtt_ScaleForPixelHeight(&impl->info, 1.f);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * impl->unitScale;
    // The descent is normally negative, so subtracting it adds its depth: 1500, -500 and a gap of
    // 200 give a scale of 1/2000 and a line advance of 1.1.
    lineAdvance_ = static_cast<float>(ascent - descent + gap) * impl->unitScale;
    latinAdvance_.assign(256, 0.f);
    for (int cp = 0; cp < 256; ++cp) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl->info, cp, &advance, &bearing);
        latinAdvance_[static_cast<size_t>(cp)] = static_cast<float>(advance) * impl->unitScale;
    }
    impl_ = std::move(impl);
    loaded_ = true;
    return true;
}

float Font::Advance(char32_t cp, char32_t next, float size) const {
    if (!loaded_) return 0.6f * size;
    float advance;
    if (cp < 256) {
        advance = latinAdvance_[cp];
    } else {
        int a = 0, b = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &a, &b);
        advance = static_cast<float>(a) * impl_->unitScale;
    }
    if (next)
        advance += static_cast<float>(stbtt_GetCodepointKernAdvance(
                       &impl_->info, static_cast<int>(cp), static_cast<int>(next))) *
                   impl_->unitScale;
    return advance * size;
}

float Font::Kerning(char32_t cp, char32_t next, float size) const {
    if (!loaded_ || !cp || !next) return 0.f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(cp),
                                                            static_cast<int>(next))) *
           impl_->unitScale * size;
}

bool Font::RasterGlyph(char32_t cp, float size, std::vector<uint8_t>& bitmap, int& width,
                       int& height, int& xOffset, int& yOffset) const {
    // Reset first, so a false return, as for a space with its empty box, leaves no stale values.
    bitmap.clear();
    width = height = xOffset = yOffset = 0;
    if (!loaded_) return false;
    const float scale = stbtt_ScaleForPixelHeight(&impl_->info, size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1,
                                &y1);
    if (x1 <= x0 || y1 <= y0) return false;
    width = x1 - x0;
    height = y1 - y0;
    // Offsets run from the glyph's origin on the baseline with y down, so yOffset is negative for
    // a glyph rising above it.
    xOffset = x0;
    yOffset = y0;
    bitmap.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), width, height, width, scale, scale,
                              static_cast<int>(cp));
    return true;
}

}  // namespace engine
