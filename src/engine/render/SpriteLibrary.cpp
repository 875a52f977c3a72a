/*
 * Builds a name-to-sprite table from the headers of the SVG files in one folder and reports names
 * that scenes use without a matching file. Load passes each file's text to ReadSvgHeader, which
 * cuts out the root tag and reads its attributes with the small text helpers above it. The table,
 * folder and generation change together, and only after the whole folder has been accepted.
 * CheckScene then compares the live Image and Selectable objects with that table, so it is useful
 * only after a load.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/store/AssetFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// The value of attribute `name` inside the tag text, or nullopt.
bool Attribute(std::string_view tag, std::string_view name, std::string& out) {
    // A plain text search, not an XML parse. A hit counts only after whitespace and before '=', so
    // a search for width passes over stroke-width and goes on.
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        const bool startOk = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                                         tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
        size_t p = pos + name.size();
        while (p < tag.size() && tag[p] == ' ') ++p;
        if (!startOk || p >= tag.size() || tag[p] != '=') {
            pos += name.size();
            continue;
        }
        ++p;
        while (p < tag.size() && tag[p] == ' ') ++p;
        // A value without quotes, or one whose closing quote is absent, counts as not found, and
        // out keeps its old content.
        if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
        const char quote = tag[p];
        const size_t end = tag.find(quote, p + 1);
        if (end == std::string_view::npos) return false;
        out = std::string(tag.substr(p + 1, end - p - 1));
        return true;
    }
    return false;
}

// Numbers separated by spaces or commas; a trailing "px" is allowed on each.
std::vector<float> Numbers(const std::string& text) {
    // One unreadable entry discards the whole list, so callers test the count: "96px, 64" gives
    // two numbers, "96 auto" gives none.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n') ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p) return {};
        out.push_back(v);
        p = end;
        if (p[0] == 'p' && p[1] == 'x') p += 2;
    }
    return out;
}

// "Canvas/Panel/Image" for an object.
std::string PathOf(const GameObject& go) {
    // Walks from the object up to its root, putting each parent's name in front.
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

}  // namespace

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

std::filesystem::path SpriteLibrary::DefaultFolder() {
    return AssetFolder::Root() / "sprites";
}

bool SpriteLibrary::ReadSvgHeader(std::string_view svg, glm::vec2& size, glm::vec4& border,
                                  std::string& error) {
    // Passes over longer element names that merely begin with the same letters: the name must be
    // followed by whitespace or '>'.
    size_t start = svg.find("<svg");
    while (start != std::string_view::npos && start + 4 < svg.size() &&
           svg[start + 4] != ' ' && svg[start + 4] != '\n' && svg[start + 4] != '\t' &&
           svg[start + 4] != '\r' && svg[start + 4] != '>')
        start = svg.find("<svg", start + 4);
    if (start == std::string_view::npos) {
        error = "no <svg> root element";
        return false;
    }
    const size_t end = svg.find('>', start);
    if (end == std::string_view::npos) {
        error = "the <svg> element is not closed";
        return false;
    }
    const std::string_view tag = svg.substr(start + 4, end - start - 4);
    std::string w, h, box, slice;
    size = {0.f, 0.f};
    if (Attribute(tag, "width", w) && Attribute(tag, "height", h)) {
        const auto wn = Numbers(w), hn = Numbers(h);
        if (wn.size() == 1 && hn.size() == 1) size = {wn[0], hn[0]};
    } else if (Attribute(tag, "viewBox", box)) {
        // A viewBox is min-x, min-y, width, height, so "0 0 96 64" gives a size of 96 x 64.
        const auto n = Numbers(box);
        if (n.size() == 4) size = {n[2], n[3]};
    }
    // Written as a negated comparison so that NaN, which strtof accepts, is refused along with
    // zero and negative sizes.
    if (!(size.x > 0.f) || !(size.y > 0.f)) {
        error = "no positive width and height (nor viewBox) on the <svg> element";
        return false;
    }
    border = glm::vec4(0.f);
    if (Attribute(tag, "data-slice", slice)) {
        const auto n = Numbers(slice);
        // Opposite borders may meet but not overlap: on a 96 x 96 sprite "32 32 32 32" leaves a
        // 32-unit middle, while "50 0 50 0" is refused because 100 exceeds 96.
        if (n.size() != 4 || std::any_of(n.begin(), n.end(), [](float v) { return v < 0.f; }) ||
            n[0] + n[2] > size.x || n[1] + n[3] > size.y) {
            error = "data-slice must be four numbers (left bottom right top) that fit the size";
            return false;
        }
        border = {n[0], n[1], n[2], n[3]};
    }
    return true;
}

bool SpriteLibrary::Load(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "sprite folder not found: " + folder.string();
        return false;
    }
    // Filled aside and moved into place at the end, so an unreadable file leaves the earlier
    // sprites, folder and generation untouched.
    std::map<std::string, SpriteInfo, std::less<>> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            error = entry.path().string() + ": cannot be read";
            return false;
        }
        SpriteInfo info;
        info.name = entry.path().stem().string();
        info.file = entry.path();
        std::string why;
        if (!ReadSvgHeader(text.str(), info.size, info.border, why)) {
            error = entry.path().string() + ": " + why;
            return false;
        }
        found.emplace(info.name, std::move(info));
    }
    if (ec) {
        error = "sprite folder cannot be listed: " + folder.string() + ": " + ec.message();
        return false;
    }
    sprites_ = std::move(found);
    folder_ = folder;
    loaded_ = true;
    ++generation_;
    return true;
}

bool SpriteLibrary::LoadDefault(std::string& error) {
    // A failed attempt is remembered too, with its message. Files added afterwards are picked up
    // only by calling Load directly.
    if (!defaultTried_) {
        defaultTried_ = true;
        defaultResult_ = Load(DefaultFolder(), defaultError_);
    }
    error = defaultError_;
    return defaultResult_;
}

const SpriteInfo* SpriteLibrary::Find(std::string_view name) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::CheckScene(std::string_view sceneName) const {
    std::vector<std::string> problems;
    const auto check = [&](const std::string& sprite, const GameObject& asker) {
        // An empty name means no picture was asked for, so it is not a problem.
        if (sprite.empty() || Contains(sprite)) return;
        problems.push_back("sprite \"" + sprite + "\" asked by " +
                           PathOf(asker) + " in scene " +
                           std::string(sceneName) + " has no file in " +
                           (loaded_ ? folder_.string() : std::string("(no sprite folder loaded)")));
    };
    for (Image* image : FindObjectsOfType<Image>(true)) check(image->sprite(), image->gameObject());
    // These sprites are named apart from the Image's own, so the loop above does not cover them.
    for (Selectable* s : FindObjectsOfType<Selectable>(true)) {
        check(s->pressedSprite, s->gameObject());
        check(s->disabledSprite, s->gameObject());
    }
    return problems;
}

}  // namespace engine
