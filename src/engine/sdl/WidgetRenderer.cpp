/*
 * Turns the widget tree into Dear ImGui draw commands, once per Draw call. Draw brings the sprite
 * atlas up to the current canvas scale, pairs graphics with the selectables that target them, then
 * walks the graphics in draw order and hands each to DrawImage, DrawLabel or the inline raw-image
 * path. The helpers work in window pixels with y running down, so rectangles pass through
 * ToWindowRect first. Glyph upload and the end-of-frame calls come last, once the labels have
 * asked for their glyphs.
 */
#include "engine/sdl/WidgetRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/sdl/GlyphAtlas.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/sdl/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Log.h"

namespace engine::sdl {

namespace {

// Channels are clamped before packing, since IM_COL32 shifts them together and a value above 255
// would spill into its neighbour. 0.5 becomes 127.5 and rounds to 128.
ImU32 ToImColor(const Color& c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

ImTextureID Tex(unsigned texture) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture));
}

// The texture coordinate of a window point inside rectangle r drawn with uv0..uv1 (affine, so
// points outside r extrapolate, which keeps clipped fans exact).
ImVec2 UvAt(const Rect& r, ImVec2 p, const SpriteAtlas::Entry& e) {
    // An empty side yields uv0 instead of dividing by zero. With r.x 100, width 200 and u from 0.2
    // to 0.6, p.x 150 gives tx 0.25 and u 0.3.
    const float tx = r.width > 0.f ? (p.x - r.x) / r.width : 0.f;
    const float ty = r.height > 0.f ? (p.y - r.y) / r.height : 0.f;
    return {e.uv0.x + (e.uv1.x - e.uv0.x) * tx, e.uv0.y + (e.uv1.y - e.uv0.y) * ty};
}

void DrawQuad(ImDrawList& list, const SpriteAtlas::Entry& e, ImVec2 p0, ImVec2 p1, ImVec2 uv0,
              ImVec2 uv1, ImU32 col) {
    // Drops empty or inverted pieces, such as the left column of a sliced sprite whose left border
    // is 0.
    if (p1.x <= p0.x || p1.y <= p0.y) return;
    list.AddImage(Tex(e.texture), p0, p1, uv0, uv1, col);
}

// Nine pieces: corners keep the border's size (scaled down together when the rectangle is
// smaller than two borders), edges stretch one way, the centre both.
void DrawSliced(ImDrawList& list, const SpriteAtlas::Entry& e, const Rect& r, float unitPixels,
                ImU32 col) {
    const SpriteInfo& info = *e.info;
    float l = info.border.x * unitPixels, b = info.border.y * unitPixels;
    float rt = info.border.z * unitPixels, t = info.border.w * unitPixels;
    // Each division is reached only when the borders exceed the side, so their sum is not zero for
    // the positive sizes Draw lets through. The smaller factor serves all four borders, keeping
    // corners in proportion: two 40-pixel borders in a 60-pixel width give 0.75 and become 30
    // each.
    const float fitX = (l + rt) > r.width ? r.width / (l + rt) : 1.f;
    const float fitY = (b + t) > r.height ? r.height / (b + t) : 1.f;
    const float fit = std::min(fitX, fitY);
    l *= fit;
    rt *= fit;
    b *= fit;
    t *= fit;
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
    const float ys[4] = {r.y, r.y + t, r.y + r.height - b, r.y + r.height};
    const float du = e.uv1.x - e.uv0.x, dv = e.uv1.y - e.uv0.y;
    // Texture cuts are fractions of the design size, so they hold at whatever resolution the atlas
    // rasterised. They ignore fit: a shrunken corner still shows its whole border art. A 10-unit
    // border on a 50-unit sprite takes 0.2 of the u range.
    const float us[4] = {e.uv0.x, e.uv0.x + du * info.border.x / info.size.x,
                         e.uv1.x - du * info.border.z / info.size.x, e.uv1.x};
    const float vs[4] = {e.uv0.y, e.uv0.y + dv * info.border.w / info.size.y,
                         e.uv1.y - dv * info.border.y / info.size.y, e.uv1.y};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            DrawQuad(list, e, {xs[c], ys[row]}, {xs[c + 1], ys[row + 1]}, {us[c], vs[row]},
                     {us[c + 1], vs[row + 1]}, col);
}

// Radial fills as a fan of triangles from the fill's centre, clipped to the rectangle.
void DrawRadial(ImDrawList& list, const Image& image, const SpriteAtlas::Entry* e, const Rect& r,
                ImU32 col) {
    const float f = image.fillAmount();
    const ImVec2 p0(r.x, r.y), p1(r.x + r.width, r.y + r.height);
    // Angles are in window space (y down), so a growing angle turns clockwise on the screen.
    const float deg = glm::pi<float>() / 180.f;
    const ImVec2 mid((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f);
    ImVec2 centre = mid;
    float spanStart = 0.f, span = 360.f;
    // Wraps the origin into 0..3 so it can index the tables: -1 % 4 is -1 in C++, and adding 4
    // before the second % makes it 3.
    const int o = ((image.fillOrigin % 4) + 4) % 4;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        const float starts[4] = {90.f, 0.f, 270.f, 180.f};  // bottom, right, top, left
        spanStart = starts[o];
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        const ImVec2 centres[4] = {{mid.x, p1.y}, {p1.x, mid.y}, {mid.x, p0.y}, {p0.x, mid.y}};
        // The centre sits mid-edge and the half turn runs clockwise across the rectangle: from the
        // bottom edge it goes 180 (left), 270 (up), 360 (right).
        const float starts[4] = {180.f, 90.f, 0.f, 270.f};
        centre = centres[o];
        spanStart = starts[o];
        span = 180.f;
    } else {
        // Radial90: corners bottom-left, top-left, top-right, bottom-right.
        const ImVec2 centres[4] = {{p0.x, p1.y}, {p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}};
        const float starts[4] = {270.f, 0.f, 90.f, 180.f};
        centre = centres[o];
        spanStart = starts[o];
        span = 90.f;
    }
    // Anticlockwise fills start at the far end of the span and sweep back. For Radial90 at origin
    // 0 with f 0.5, clockwise covers 270 to 315 and anticlockwise 360 down to 315.
    float a0 = spanStart, sweep = span * f;
    if (!image.fillClockwise) {
        a0 = spanStart + span;
        sweep = -sweep;
    }
    // The fan must reach past the farthest corner, at most about 1.42 times the longer side from a
    // centre; the clip rectangle trims the excess.
    const float radius = 2.f * std::max(r.width, r.height) + 1.f;
    // At most 4 degrees per triangle: a 180-degree sweep gives 45 steps. The minimum of 1 keeps
    // the divisions by steps valid.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 4.f)));
    list.PushClipRect(p0, p1, true);
    const ImDrawListFlags saved = list.Flags;
    // Without anti-aliasing the triangles of the fan meet without seams.
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    if (e) list.PushTextureID(Tex(e->texture));
    for (int i = 0; i < steps; ++i) {
        const float t0 = (a0 + sweep * static_cast<float>(i) / steps) * deg;
        const float t1 = (a0 + sweep * static_cast<float>(i + 1) / steps) * deg;
        const ImVec2 q0(centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0));
        const ImVec2 q1(centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1));
        if (e) {
            // Textured triangles are written vertex by vertex because AddTriangleFilled takes no
            // texture coordinates. PrimVtx adds one index and one vertex, so three calls use up
            // exactly what is reserved.
            list.PrimReserve(3, 3);
            list.PrimVtx(centre, UvAt(r, centre, *e), col);
            list.PrimVtx(q0, UvAt(r, q0, *e), col);
            list.PrimVtx(q1, UvAt(r, q1, *e), col);
        } else {
            list.AddTriangleFilled(centre, q0, q1, col);
        }
    }
    if (e) list.PopTextureID();
    list.Flags = saved;
    list.PopClipRect();
}

}  // namespace

WidgetRenderer::WidgetRenderer(const std::string& regularFont, const std::string& boldFont) {
    Font::UseFiles(regularFont, boldFont);
    std::string error;
    if (!SpriteLibrary::Instance().loaded() && !SpriteLibrary::Instance().LoadDefault(error))
        log::Error("WidgetRenderer: " + error);
}

// Defined here because the header only forward-declares the atlas classes, and unique_ptr needs
// the complete types to delete them.
WidgetRenderer::~WidgetRenderer() = default;

void WidgetRenderer::DrawImage(ImDrawList& list, const Image& image, const std::string& sprite,
                               const Rect& wr, const Color& color, int screenHeight) {
    const ImU32 col = ToImColor(color);
    const SpriteAtlas::Entry* e = sprite.empty() ? nullptr : sprites_->Find(sprite);
    Rect r = wr;
    if (e && image.preserveAspect && image.type != Image::Type::Sliced) {
        // Fit the sprite's shape into the rectangle, centred.
        const float aspect = e->info->size.x / e->info->size.y;
        // A rectangle wider than the sprite's shape loses width, otherwise height: a square sprite
        // in 200 x 100 is drawn 100 wide, shifted right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    const ImVec2 p0(r.x, r.y), p1(r.x + r.width, r.y + r.height);
    const bool filled = image.type == Image::Type::Filled && image.fillAmount() < 1.f;
    if (!filled) {
        if (!e) {
            list.AddRectFilled(p0, p1, col);
        } else if (image.type == Image::Type::Sliced && e->info->sliced()) {
            DrawSliced(list, *e, r, std::abs(image.transform().lossyScale().y), col);
        } else if (image.type == Image::Type::Simple && !image.preserveAspect) {
            // Drawn through the transform's corners, so a turned image (an arrow) turns.
            const auto corners = image.rectTransform()->GetWorldCorners();
            // World corners have y running up from the bottom of the screen; with a height of 720,
            // y 100 becomes 620.
            ImVec2 q[4];
            for (int i = 0; i < 4; ++i)
                q[i] = {corners[i].x, static_cast<float>(screenHeight) - corners[i].y};
            // Corners are bottom-left, top-left, top-right, bottom-right.
            list.AddImageQuad(Tex(e->texture), q[1], q[2], q[3], q[0], {e->uv0.x, e->uv0.y},
                              {e->uv1.x, e->uv0.y}, {e->uv1.x, e->uv1.y}, {e->uv0.x, e->uv1.y},
                              col);
        } else {
            DrawQuad(list, *e, p0, p1, {e->uv0.x, e->uv0.y}, {e->uv1.x, e->uv1.y}, col);
        }
        return;
    }
    const float f = image.fillAmount();
    if (f <= 0.f) return;
    const int origin = image.fillOrigin;
    // Taking the coordinates from the cut corners reveals part of the sprite rather than squeezing
    // all of it in: at f 0.25 a bar from the left shows the first quarter of the u range.
    const auto bar = [&](ImVec2 a, ImVec2 b) {
        if (e)
            DrawQuad(list, *e, a, b, UvAt(r, a, *e), UvAt(r, b, *e), col);
        else
            list.AddRectFilled(a, b, col);
    };
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            const float w = r.width * f;
            if (origin == 1)
                bar({p1.x - w, p0.y}, p1);
            else
                bar(p0, {p0.x + w, p1.y});
            return;
        }
        case Image::FillMethod::Vertical: {
            // Window y runs down: the bottom of the image is p1.y.
            const float h = r.height * f;
            if (origin == 1)
                bar(p0, {p1.x, p0.y + h});
            else
                bar({p0.x, p1.y - h}, p1);
            return;
        }
        default:
            DrawRadial(list, image, e, r, col);
            return;
    }
}

void WidgetRenderer::DrawLabel(ImDrawList& list, const Label& label, const Rect& r,
                               const Color& color, float& caretX, float& caretY,
                               float& caretHeight) {
    const float scale = std::abs(label.transform().lossyScale().y);
    const TextLayoutResult& layout =
        text_.Get(label, {r.width, r.height}, scale > 0.f ? scale : 1.f);
    list.PushTextureID(Tex(glyphs_->texture()));
    for (const LaidGlyph& g : layout.glyphs) {
        if (g.codepoint == U' ') continue;
        const GlyphAtlas::Glyph& glyph = glyphs_->Get(g.codepoint, g.bold, g.size);
        if (!glyph.ink) continue;
        // A run's own colour keeps its red, green and blue but is multiplied by the label's alpha,
        // so it still fades with the widget.
        const Color c = g.ownColor ? Color(g.color.r, g.color.g, g.color.b, g.color.a * color.a)
                                   : color;
        // Whole pixels: the bitmap was made at this pixel size, so it lands crisp.
        const float x = std::round(r.x + g.x) + static_cast<float>(glyph.xOffset);
        const float y = std::round(r.y + g.baseline) + static_cast<float>(glyph.yOffset);
        list.PrimReserve(6, 4);
        list.PrimRectUV({x, y}, {x + glyph.width, y + glyph.height}, {glyph.u0, glyph.v0},
                        {glyph.u1, glyph.v1}, ToImColor(c));
    }
    list.PopTextureID();
    for (const LaidLine& line : layout.decorations) {
        const Color c = Color(line.color.r * color.r, line.color.g * color.g,
                              line.color.b * color.b, line.color.a * color.a);
        list.AddRectFilled({r.x + line.x0, r.y + line.y - line.thickness * 0.5f},
                           {r.x + line.x1, r.y + line.y + line.thickness * 0.5f}, ToImColor(c));
    }
    caretX = r.x + layout.caret.x;
    caretY = r.y + layout.caret.y;
    caretHeight = layout.caretHeight;
}

void WidgetRenderer::Draw(ImDrawList& list, int screenHeight) {
    if (!sprites_) sprites_ = std::make_unique<SpriteAtlas>();
    if (!glyphs_) glyphs_ = std::make_unique<GlyphAtlas>();
    // Sprites are rasterised for the largest canvas scale on screen.
    float scale = 0.f;
    // The canvases share one atlas, so with scales 1 and 1.5 both use sprites prepared for 1.5.
    // With no root canvas the scale stays 0 and 1 is used.
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) scale = std::max(scale, c->scaleFactor());
    sprites_->Prepare(SpriteLibrary::Instance(), scale > 0.f ? scale : 1.f);

    // The pairs are raw pointers, so they are rebuilt on each Draw; a widget destroyed between
    // frames leaves no stale entry.
    stateOf_.clear();
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        if (Graphic* g = s->targetGraphic.get()) stateOf_.emplace_back(g, s);
    }
    const InputField* focused = EventSystem::Current().focusedInputField();
    const bool caretOn = std::fmod(Time::unscaledTime, 1.0) < 0.55;

    for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const Rect wr = ToWindowRect(rt->ScreenRect(), screenHeight);
        // Written as negated comparisons so that NaN sizes are skipped as well as zero and
        // negative ones. The drawing helpers rely on positive sizes for their divisions.
        if (!(wr.width > 0.f) || !(wr.height > 0.f)) continue;
        Color c = g->DrawColor();
        const Selectable* state = nullptr;
        // There is no early exit: if several selectables share a target graphic, the last one in
        // the list decides its look.
        for (const auto& [graphic, selectable] : stateOf_)
            if (graphic == g) state = selectable;
        auto* image = dynamic_cast<Image*>(g);
        const std::string* sprite = image ? &image->sprite() : nullptr;
        if (state) {
            // Non-interactable is tested first, so it wins over pressed. A swapped sprite leaves
            // the colour untouched; without one the tint changes, alpha 0.8 dropping to 0.4 here.
            if (!state->IsInteractable()) {
                if (image && !state->disabledSprite.empty())
                    sprite = &state->disabledSprite;
                else
                    c = Color(c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f);
            } else if (state->isPressed()) {
                if (image && !state->pressedSprite.empty())
                    sprite = &state->pressedSprite;
                else
                    c = Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a);
            }
        }
        // The push below happens even when the graphic turns out transparent, and this flag makes
        // the matching pop run either way; an unbalanced stack would clip later widgets.
        bool clipped = false;
        if (auto clip = RectMask2D::ClipRect(g->gameObject())) {
            const Rect cw = ToWindowRect(*clip, screenHeight);
            list.PushClipRect({cw.x, cw.y}, {cw.x + cw.width, cw.y + cw.height}, true);
            clipped = true;
        }
        if (c.a > 0.f) {
            if (image) {
                DrawImage(list, *image, *sprite, wr, c, screenHeight);
            } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
                // GL pictures start at the bottom row: flip them upright.
                if (raw->texture && raw->texture->nativeTexture)
                    list.AddImage(Tex(raw->texture->nativeTexture), {wr.x, wr.y},
                                  {wr.x + wr.width, wr.y + wr.height}, {0.f, 1.f}, {1.f, 0.f},
                                  ToImColor(c));
            } else if (auto* label = dynamic_cast<Label*>(g)) {
                float cx = 0.f, cy = 0.f, ch = 0.f;
                DrawLabel(list, *label, wr, c, cx, cy, ch);
                if (focused && focused->textComponent.get() == label && caretOn) {
                    const float w = std::max(1.f, ch / 18.f);
                    list.AddRectFilled({cx + 1.f, cy}, {cx + 1.f + w, cy + ch}, ToImColor(c));
                }
            }
        }
        if (clipped) list.PopClipRect();
    }

    // The immediate-mode pass, over every widget.
    for (const auto& cmd : ImmediateGui::Current().Run()) {
        const Rect wr = ToWindowRect(cmd.rect, screenHeight);
        list.AddRectFilled({wr.x, wr.y}, {wr.x + wr.width, wr.y + wr.height}, ToImColor(cmd.color));
    }
    // The list holds only recorded commands at this point, so glyphs first used during this pass
    // can still be uploaded before it is rendered.
    glyphs_->Upload();
    glyphs_->EndFrame();
    text_.EndFrame();
}

}  // namespace engine::sdl
