#pragma once
// Builders for small widget scenes: a screen-covering canvas on a 1080 x 1920 screen at scale 1
// (canvas units are pixels unless a test adds a scaler), and widgets pinned by their lower-left
// corner so that a test reads their pixel rectangles straight from the arguments.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace uitest {

/// Rectangles equal to within a thousandth of a pixel (layout arithmetic is in float).
inline ::testing::AssertionResult RectNear(const engine::Rect& actual,
                                           const engine::Rect& expected) {
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    if (near(actual.x, expected.x) && near(actual.y, expected.y) &&
        near(actual.width, expected.width) && near(actual.height, expected.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

inline engine::RectTransform& MakeCanvas(const std::string& name = "Canvas") {
    auto& rt = engine::RectTransform::Create(name);
    rt.gameObject().AddComponent<engine::Canvas>();
    return rt;
}

/// A child rectangle whose lower-left corner sits at (x, y) of its parent, size w x h.
inline engine::RectTransform& MakeRect(engine::RectTransform& parent, const std::string& name,
                                       float x, float y, float w, float h) {
    auto& rt = engine::RectTransform::Create(name, parent);
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rt.SetPivot({0.f, 0.f});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return rt;
}

inline engine::Image& MakeImage(engine::RectTransform& parent, const std::string& name, float x,
                                float y, float w, float h) {
    return MakeRect(parent, name, x, y, w, h).gameObject().AddComponent<engine::Image>();
}

/// A button: an image that catches the pointer, and a caption label below it.
inline engine::Button& MakeButton(engine::RectTransform& parent, const std::string& name, float x,
                                  float y, float w = 200.f, float h = 100.f) {
    auto& rt = MakeRect(parent, name, x, y, w, h);
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &image;
    auto& caption = engine::RectTransform::Create(name + "_Text", rt);
    caption.StretchToParent();
    caption.gameObject().AddComponent<engine::Label>().SetText(name);
    return button;
}

inline engine::Toggle& MakeToggle(engine::RectTransform& parent, const std::string& name, float x,
                                  float y) {
    auto& rt = MakeRect(parent, name, x, y, 100.f, 100.f);
    rt.gameObject().AddComponent<engine::Image>();
    auto& toggle = rt.gameObject().AddComponent<engine::Toggle>();
    auto& check = engine::RectTransform::Create(name + "_Check", rt);
    check.StretchToParent();
    auto& mark = check.gameObject().AddComponent<engine::Image>();
    mark.SetRaycastTarget(false);
    toggle.graphic = &mark;
    return toggle;
}

/// An input field with its text label and a placeholder label.
inline engine::InputField& MakeInput(engine::RectTransform& parent, const std::string& name,
                                     float x, float y, const std::string& hint = "Enter text") {
    auto& rt = MakeRect(parent, name, x, y, 600.f, 120.f);
    rt.gameObject().AddComponent<engine::Image>();
    auto& field = rt.gameObject().AddComponent<engine::InputField>();
    auto& textRt = engine::RectTransform::Create(name + "_Text", rt);
    textRt.StretchToParent();
    field.textComponent = &textRt.gameObject().AddComponent<engine::Label>();
    auto& hintRt = engine::RectTransform::Create(name + "_Placeholder", rt);
    hintRt.StretchToParent();
    auto& hintLabel = hintRt.gameObject().AddComponent<engine::Label>();
    hintLabel.SetText(hint);
    field.placeholder = &hintLabel;
    return field;
}

}  // namespace uitest
