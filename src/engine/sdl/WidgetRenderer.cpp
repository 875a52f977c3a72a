#include "engine/sdl/WidgetRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ImmediateGui.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Log.h"

namespace engine::sdl {

namespace {

ImU32 ToImColor(const Color& c) {
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

ImFont* LoadFont(const std::string& path) {
    ImGuiIO& io = ImGui::GetIO();
    if (path.empty() || !std::filesystem::exists(path)) {
        log::Warning("WidgetRenderer: font not found, using the built-in font: " + path);
        return nullptr;
    }
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 2;
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0};
    return io.Fonts->AddFontFromFileTTF(path.c_str(), WidgetRenderer::kAtlasPixels, &cfg, ranges);
}

// A piece of text drawn in one style, placed by the layout.
struct Piece {
    std::string text;
    ImFont* font;
    float size;
    ImU32 color;
    bool underline, strike;
    bool newline;  // a forced line break (text is empty)
    float width = 0.f;
    float x = 0.f;
    int line = 0;
};

}  // namespace

WidgetRenderer::WidgetRenderer(const std::string& regularFont, const std::string& boldFont) {
    ImGuiIO& io = ImGui::GetIO();
    regular_ = LoadFont(regularFont);
    bold_ = LoadFont(boldFont);
    if (!regular_) regular_ = io.Fonts->AddFontDefault();
    if (!bold_) bold_ = regular_;
}

void WidgetRenderer::DrawImage(ImDrawList& list, const Image& image, const Rect& r,
                               const Color& color) {
    const ImU32 col = ToImColor(color);
    const ImVec2 p0(r.x, r.y), p1(r.x + r.width, r.y + r.height);
    if (image.type != Image::Type::Filled || image.fillAmount() >= 1.f) {
        list.AddRectFilled(p0, p1, col);
        return;
    }
    const float f = image.fillAmount();
    if (f <= 0.f) return;
    const int origin = image.fillOrigin;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal: {
            const float w = r.width * f;
            if (origin == 1)
                list.AddRectFilled({p1.x - w, p0.y}, p1, col);
            else
                list.AddRectFilled(p0, {p0.x + w, p1.y}, col);
            return;
        }
        case Image::FillMethod::Vertical: {
            // Window y runs down: the bottom of the image is p1.y.
            const float h = r.height * f;
            if (origin == 1)
                list.AddRectFilled(p0, {p1.x, p0.y + h}, col);
            else
                list.AddRectFilled({p0.x, p1.y - h}, p1, col);
            return;
        }
        default:
            break;
    }
    // Pie fills. Angles are in window space (y down), so a growing angle turns clockwise on the
    // screen. Each method has a centre and the span of angles it sweeps.
    const float deg = glm::pi<float>() / 180.f;
    const ImVec2 mid((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f);
    ImVec2 centre = mid;
    float spanStart = 0.f, span = 360.f;
    const int o = ((origin % 4) + 4) % 4;
    if (image.fillMethod == Image::FillMethod::Radial360) {
        const float starts[4] = {90.f, 0.f, 270.f, 180.f};  // bottom, right, top, left
        spanStart = starts[o];
    } else if (image.fillMethod == Image::FillMethod::Radial180) {
        const ImVec2 centres[4] = {{mid.x, p1.y}, {p1.x, mid.y}, {mid.x, p0.y}, {p0.x, mid.y}};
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
    float a0 = spanStart, sweep = span * f;
    if (!image.fillClockwise) {
        a0 = spanStart + span;
        sweep = -sweep;
    }
    const float radius = 2.f * std::max(r.width, r.height) + 1.f;
    const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 4.f)));
    list.PushClipRect(p0, p1, true);
    const ImDrawListFlags saved = list.Flags;
    // Without anti-aliasing the triangles of the fan meet without seams.
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (int i = 0; i < steps; ++i) {
        const float t0 = (a0 + sweep * static_cast<float>(i) / steps) * deg;
        const float t1 = (a0 + sweep * static_cast<float>(i + 1) / steps) * deg;
        list.AddTriangleFilled(
            centre, {centre.x + radius * std::cos(t0), centre.y + radius * std::sin(t0)},
            {centre.x + radius * std::cos(t1), centre.y + radius * std::sin(t1)}, col);
    }
    list.Flags = saved;
    list.PopClipRect();
}

void WidgetRenderer::DrawLabel(ImDrawList& list, const Label& label, const Rect& r,
                               const Color& color, float& caretX, float& caretY,
                               float& caretHeight) {
    const float scale = std::abs(label.transform().lossyScale().y);
    const float baseSize = std::max(label.fontSize() * (scale > 0.f ? scale : 1.f), 1.f);

    // Split the runs into words (with their trailing spaces) and forced line breaks.
    std::vector<Piece> pieces;
    for (const TextRun& run : label.Runs()) {
        ImFont* font = (label.bold || run.bold) ? bold_ : regular_;
        float size = baseSize;
        if (run.size) size = run.sizeIsPercent ? baseSize * *run.size / 100.f : *run.size * scale;
        size = std::max(size, 1.f);
        Color c = color;
        if (run.color) c = Color(run.color->r, run.color->g, run.color->b, run.color->a * color.a);
        const ImU32 col = ToImColor(c);
        size_t i = 0;
        const std::string& t = run.text;
        while (i < t.size()) {
            if (t[i] == '\n') {
                pieces.push_back({"", font, size, col, false, false, true});
                ++i;
                continue;
            }
            size_t j = i;
            while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
            while (j < t.size() && t[j] == ' ') ++j;
            pieces.push_back(
                {t.substr(i, j - i), font, size, col, run.underline, run.strikethrough, false});
            i = j;
        }
    }

    // Flow the pieces into lines.
    std::vector<float> lineWidth{0.f}, lineHeight{baseSize};
    int line = 0;
    float x = 0.f;
    for (Piece& p : pieces) {
        if (p.newline) {
            ++line;
            x = 0.f;
            lineWidth.push_back(0.f);
            lineHeight.push_back(baseSize);
            continue;
        }
        p.width = p.font->CalcTextSizeA(p.size, FLT_MAX, 0.f, p.text.c_str()).x;
        std::string trimmed = p.text;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        const float ink = p.font->CalcTextSizeA(p.size, FLT_MAX, 0.f, trimmed.c_str()).x;
        if (label.wordWrap && x > 0.f && x + ink > r.width) {
            ++line;
            x = 0.f;
            lineWidth.push_back(0.f);
            lineHeight.push_back(baseSize);
        }
        p.x = x;
        p.line = line;
        x += p.width;
        lineWidth[line] = std::max(lineWidth[line], x - (p.width - ink));
        lineHeight[line] = std::max(lineHeight[line], p.size);
    }
    float total = 0.f;
    for (float h : lineHeight) total += h;

    const int a = static_cast<int>(label.alignment);
    const int col = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
    float top = r.y;
    if (row == 1) top = r.y + (r.height - total) * 0.5f;
    if (row == 2) top = r.y + r.height - total;
    std::vector<float> lineTop(lineHeight.size()), lineLeft(lineHeight.size());
    float y = top;
    for (size_t l = 0; l < lineHeight.size(); ++l) {
        lineTop[l] = y;
        y += lineHeight[l];
        lineLeft[l] = r.x;
        if (col == 1) lineLeft[l] = r.x + (r.width - lineWidth[l]) * 0.5f;
        if (col == 2) lineLeft[l] = r.x + r.width - lineWidth[l];
    }
    for (const Piece& p : pieces) {
        if (p.newline || p.text.empty()) continue;
        const float px = lineLeft[p.line] + p.x;
        // Smaller runs sit on the line's baseline rather than its top.
        const float py = lineTop[p.line] + (lineHeight[p.line] - p.size);
        list.AddText(p.font, p.size, {px, py}, p.color, p.text.c_str());
        if (p.underline || p.strike) {
            const float ly = p.underline ? py + p.size * 0.95f : py + p.size * 0.55f;
            list.AddLine({px, ly}, {px + p.width, ly}, p.color, std::max(1.f, p.size / 16.f));
        }
    }
    const int last = line;
    caretX = lineLeft[last] + (pieces.empty() || pieces.back().newline ? 0.f : x);
    caretY = lineTop[last];
    caretHeight = lineHeight[last];
}

void WidgetRenderer::Draw(ImDrawList& list, int screenHeight) {
    std::map<const Graphic*, const Selectable*> stateOf;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        if (Graphic* g = s->targetGraphic.get()) stateOf[g] = s;
    }
    const InputField* focused = EventSystem::Current().focusedInputField();
    const bool caretOn = std::fmod(Time::unscaledTime, 1.0) < 0.55;

    for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
        RectTransform* rt = g->rectTransform();
        if (!rt) continue;
        const Rect wr = ToWindowRect(rt->ScreenRect(), screenHeight);
        if (!(wr.width > 0.f) || !(wr.height > 0.f)) continue;
        Color c = g->DrawColor();
        if (auto it = stateOf.find(g); it != stateOf.end()) {
            const Selectable& s = *it->second;
            if (!s.IsInteractable()) {
                c = Color(c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f);
            } else if (s.isPressed()) {
                c = Color(c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a);
            }
        }
        bool clipped = false;
        if (auto clip = RectMask2D::ClipRect(g->gameObject())) {
            const Rect cw = ToWindowRect(*clip, screenHeight);
            list.PushClipRect({cw.x, cw.y}, {cw.x + cw.width, cw.y + cw.height}, true);
            clipped = true;
        }
        if (c.a > 0.f) {
            if (auto* image = dynamic_cast<Image*>(g)) {
                DrawImage(list, *image, wr, c);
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
}

}  // namespace engine::sdl
