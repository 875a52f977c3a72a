/*
 * Rasterises the library's SVG sprites at the current scale and packs them into texture pages.
 * Prepare returns early while library and scale are nearly unchanged; otherwise it clears
 * everything, rasterises, packs, uploads, and then gives the entries their real texture names.
 * Find and SavePage read the result. Clear and Prepare need a current GL context, and a rebuild
 * invalidates entry pointers and texture names handed out before.
 */
#include "engine/sdl/SpriteAtlas.h"

// Has to precede the GL headers, which then declare glGenerateMipmap.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <SDL_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/util/Log.h"

namespace engine::sdl {

namespace {

struct Raster {
    // Points at the caller's SpriteInfo, not a copy. Entries keep the same pointer, so that object
    // has to outlive them.
    const SpriteInfo* info;
    int width, height;
    std::vector<unsigned char> rgba;
};

bool Rasterise(const SpriteInfo& info, int width, int height, Raster& out) {
    SDL_RWops* rw = SDL_RWFromFile(info.file.string().c_str(), "rb");
    if (!rw) return false;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    if (!surface) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return false;
    out.info = &info;
    // The surface's real size is used because the SVG loader keeps the picture's proportions and
    // may return less than the requested width or height.
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Rows are copied one at a time, since a surface's pitch can be larger than width * 4.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * out.width * 4,
                    static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    Clear();
}

void SpriteAtlas::Clear() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
    pages_.clear();
    entries_.clear();
}

void SpriteAtlas::Prepare(const SpriteLibrary& library, float scale) {
    if (!(scale > 0.f)) scale = 1.f;
    // Rebuilding is costly, so a scale within 2% of the built one is accepted: after 1.0, 1.015
    // keeps the atlas and 1.03 rebuilds it.
    if (generation_ == library.generation() && std::abs(scale - scale_) <= scale_ * 0.02f) return;
    Clear();
    // Recorded before any sprite is rasterised, so a sprite that fails is logged once and not
    // tried again until the library or the scale changes.
    generation_ = library.generation();
    scale_ = scale;

    std::vector<Raster> rasters;
    rasters.reserve(library.sprites().size());
    // The transparent gap around each sprite keeps linear filtering at its edge from picking up a
    // neighbour.
    constexpr int kPad = 4;
    for (const auto& [name, info] : library.sprites()) {
        const float s = scale * kHeadroom;
        // Rounded up and kept within 1 to 1024: 33.2 units at s = 1.5 make 49.8, so 50 pixels, and
        // a sprite of size zero still gets one.
        const int w = std::clamp(static_cast<int>(std::ceil(info.size.x * s)), 1, 1024);
        const int h = std::clamp(static_cast<int>(std::ceil(info.size.y * s)), 1, 1024);
        Raster r;
        if (!Rasterise(info, w, h, r)) {
            log::Error("SpriteAtlas: cannot rasterise " + info.file.string() + ": " +
                       IMG_GetError());
            continue;
        }
        rasters.push_back(std::move(r));
    }
    // Shelf packing, tallest first.
    std::vector<Raster*> order;
    // Pointers are taken after rasters has stopped growing, so no reallocation can move what they
    // point at. Sorting them avoids moving the pixel buffers.
    for (Raster& r : rasters) order.push_back(&r);
    std::sort(order.begin(), order.end(),
              [](const Raster* a, const Raster* b) { return a->height > b->height; });
    int x = kPad, y = kPad, shelf = 0;
    const auto newPage = [&] {
        pages_.push_back({0, std::vector<unsigned char>(
                                 static_cast<size_t>(kPageSize) * kPageSize * 4, 0)});
        x = kPad;
        y = kPad;
        shelf = 0;
    };
    newPage();
    for (Raster* r : order) {
        if (x + r->width + kPad > kPageSize) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        // Heights only fall, so a sprite joining a started shelf is no taller than its first one;
        // a new page therefore begins at the start of a shelf.
        if (y + r->height + kPad > kPageSize) newPage();
        Page& page = pages_.back();
        for (int row = 0; row < r->height; ++row)
            std::memcpy(page.pixels.data() + (static_cast<size_t>(y + row) * kPageSize + x) * 4,
                        r->rgba.data() + static_cast<size_t>(row) * r->width * 4,
                        static_cast<size_t>(r->width) * 4);
        Entry e;
        e.info = r->info;
        e.uv0 = {static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize};
        e.uv1 = {static_cast<float>(x + r->width) / kPageSize,
                 static_cast<float>(y + r->height) / kPageSize};
        e.texture = static_cast<unsigned>(pages_.size());  // page number + 1 until uploaded
        entries_[r->info->name] = e;
        x += r->width + kPad;
        shelf = std::max(shelf, r->height);
    }
    for (Page& page : pages_) {
        glGenTextures(1, &page.texture);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSize, kPageSize, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, page.pixels.data());
        // The minifying filter reads mipmaps, so the texture would be incomplete without them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Textures exist only now, so the stored page numbers are exchanged here: a sprite on the
    // third page holds 3 and takes the texture of pages_[2].
    for (auto& [name, e] : entries_) e.texture = pages_[e.texture - 1].texture;
}

// Gives null for an unknown name and also for a sprite that could not be rasterised.
const SpriteAtlas::Entry* SpriteAtlas::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool SpriteAtlas::SavePage(size_t page, const std::filesystem::path& file) const {
    if (page >= pages_.size()) return false;
    // Works after the upload because each page keeps its pixels in memory.
    return stbi_write_png(file.string().c_str(), kPageSize, kPageSize, 4,
                          pages_[page].pixels.data(), kPageSize * 4) != 0;
}

}  // namespace engine::sdl
