#pragma once
// The game's pictures, by name. Every `<name>.svg` in the sprite folder is one sprite; an Image
// names it (Image::SetSprite("heart_full")). The library reads only what every backend needs -
// each sprite's design size and, for sliced sprites, its border - so the headless backend checks
// a scene's pictures without drawing anything; the desktop backend rasterises the same files.
//
// A sprite file is plain SVG whose root element gives its design size in canvas units
// (`width`/`height`, or the `viewBox` when they are absent). A sprite meant to be stretched as
// nine pieces (panels, buttons, rows) also carries the border that must not stretch, in the same
// units, as left bottom right top:
//
//   <svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" data-slice="32 32 32 32">
//
// The desktop's SVG rasteriser is a small one: keep sprites to paths, basic shapes, fills,
// strokes and gradients, and give gradient coordinates in percent (x2="100%"; plain numbers are
// read as user-space units, which turns a gradient into its last colour). No text, filters or
// masks inside a sprite.
//
// A picture that no file provides is a fault of the scene, not something to draw as a hole:
// CheckScene lists every Image of the loaded objects whose name is unknown, naming the sprite,
// the object that asked and the scene.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct SpriteInfo {
    std::string name;
    std::filesystem::path file;
    /// Design size (canvas units at the 1:1 reference scale).
    glm::vec2 size{0.f};
    /// Nine-slice border, left bottom right top, in design units; all 0 for a plain sprite.
    glm::vec4 border{0.f};
    bool sliced() const { return border.x + border.y + border.z + border.w > 0.f; }
};

class SpriteLibrary {
public:
    /// The process-wide library. Empty until Load is called; LoadDefault loads the game's folder.
    static SpriteLibrary& Instance();

    /// The sprites among the game's assets (AssetFolder::Root()/sprites).
    static std::filesystem::path DefaultFolder();

    /// Reads every .svg in `folder` (not its subfolders), replacing what was loaded. A file whose
    /// root element or size cannot be read makes the load fail: `error` names the file and what
    /// is wrong, and the library keeps nothing of the bad folder.
    bool Load(const std::filesystem::path& folder, std::string& error);
    /// Loads DefaultFolder() once; later calls return the first result.
    bool LoadDefault(std::string& error);

    bool loaded() const { return loaded_; }
    const std::filesystem::path& folder() const { return folder_; }
    /// nullptr for an unknown name.
    const SpriteInfo* Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    const std::map<std::string, SpriteInfo, std::less<>>& sprites() const { return sprites_; }
    /// Grows by one at every Load, so a renderer knows when to rasterise again.
    int generation() const { return generation_; }

    /// One line per Image (active or not) of the loaded scenes whose sprite is not in the
    /// library: "sprite \"x\" asked by HUDCanvas/Screen_Gameplay/img in scene Gameplay has no
    /// file in <folder>". Empty when every picture is there.
    std::vector<std::string> CheckScene(std::string_view sceneName) const;

    /// Parses the root element of an SVG document (exposed for tests).
    static bool ReadSvgHeader(std::string_view svg, glm::vec2& size, glm::vec4& border,
                              std::string& error);

private:
    std::map<std::string, SpriteInfo, std::less<>> sprites_;
    std::filesystem::path folder_;
    bool loaded_ = false;
    bool defaultTried_ = false;
    bool defaultResult_ = false;
    std::string defaultError_;
    int generation_ = 0;
};

}  // namespace engine
