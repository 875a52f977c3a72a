#pragma once
// The sprite library's pictures as OpenGL textures. Prepare rasterises every sprite once,
// through SDL2_image's SVG loader, at the size the canvas scale needs (design size x scale,
// with some headroom for sprites drawn a little larger than their design size), packs them into
// a few 2048 x 2048 pages and uploads them. It does it again only when the library is reloaded
// or the canvas scale changes (a window resize), never per frame.

#include <filesystem>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/SpriteLibrary.h"

namespace engine::sdl {

class SpriteAtlas {
public:
    struct Entry {
        unsigned texture = 0;
        glm::vec2 uv0{0.f}, uv1{0.f};  // top-left and bottom-right texture coordinates
        const SpriteInfo* info = nullptr;
    };

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    /// Makes the textures match `library` at `scale` pixels per design unit.
    void Prepare(const SpriteLibrary& library, float scale);
    /// nullptr for a name the library does not hold.
    const Entry* Find(std::string_view name) const;

    static constexpr int kPageSize = 2048;
    /// Sprites are rasterised this much larger than their scaled design size.
    static constexpr float kHeadroom = 1.5f;

    /// Writes one page as PNG (to look at the rasterised sprites).
    bool SavePage(size_t page, const std::filesystem::path& file) const;
    size_t pageCount() const { return pages_.size(); }

private:
    void Clear();

    struct Page {
        unsigned texture = 0;
        std::vector<unsigned char> pixels;  // RGBA, kept for SavePage
    };
    std::vector<Page> pages_;
    std::map<std::string, Entry, std::less<>> entries_;
    int generation_ = -1;
    float scale_ = 0.f;
};

}  // namespace engine::sdl
