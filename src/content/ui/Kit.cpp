/*
 * Turns layout and style descriptions into live widget objects under a canvas. A Place holds
 * anchors, pivot, size and offset; builders create a child object, apply its Place and then add
 * image, label or control components to it. Composite builders such as buttons, toggles, sliders
 * and pop-ups are put together from the same small helpers, then link their pieces to the control
 * component. What comes back is references, or structs of references and pointers, to objects in
 * the tree, so they are usable only while those objects exist.
 */
#include "content/ui/Kit.h"

#include <utility>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeArea.h"

namespace game::ui {

using engine::RectTransform;
using glm::vec2;

// ---- Place.

Place Place::At(vec2 anchor, vec2 size, vec2 offset) {
    // Using the anchor as the pivot too makes a zero offset put the widget flush inside the
    // parent's edge. With {0.5, 1} its top edge touches the parent's top, and a negative y offset
    // moves it down.
    return {anchor, anchor, anchor, size, offset};
}

Place Place::Fill(float inset) {
    return Fill(inset, inset, inset, inset);
}

// For example, Fill(0, 0, 200, 0) gives a size delta of {-200, 0} and an offset of {-100, 0}: the
// rect is 200 narrower and its centre moves 100 left, so only the right edge moves in.
Place Place::Fill(float left, float bottom, float right, float top) {
    // Stretched anchors: the size delta is minus the insets, the offset moves the centre.
    return {{0.f, 0.f},
            {1.f, 1.f},
            {0.5f, 0.5f},
            {-(left + right), -(bottom + top)},
            {(left - right) * 0.5f, (bottom - top) * 0.5f}};
}

// Only the y of `anchor` counts, since x always stretches from 0 to 1. The pivot shares that y, so
// a band at the top or bottom grows inwards from its edge. A side inset of 24 in a parent 1080
// wide leaves 1032.
Place Place::Band(vec2 anchor, float height, float offsetY, float sideInset) {
    const float y = anchor.y;
    return {{0.f, y}, {1.f, y}, {0.5f, y}, {-2.f * sideInset, height}, {0.f, offsetY}};
}

void Place::ApplyTo(RectTransform& rect) const {
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(offset);
}

// ---- Text styles.

namespace text {
// Wrapping stays off and shrinking on by the TextStyle defaults, so a long title gets smaller on
// one line instead of breaking.
TextStyle Title() {
    return TextStyle{}.Size(font::kTitle).Bold();
}
TextStyle Heading() {
    return TextStyle{}.Size(font::kHeading).Bold();
}
TextStyle Body() {
    return TextStyle{}.Size(font::kBody).Wrap();
}
TextStyle Caption() {
    return TextStyle{}.Size(font::kCaption).Colour(colour::kTextDim);
}
TextStyle Value() {
    return TextStyle{}.Size(font::kHeading).Bold().Colour(colour::kAccent);
}
TextStyle Button() {
    return TextStyle{}.Size(font::kBody).Bold();
}
}  // namespace text

// ---- Canvas.

ScreenCanvas MakeScreenCanvas(const std::string& name, int sortingOrder) {
    RectTransform& root = RectTransform::Create(name);
    auto& canvas = root.gameObject().AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    // With the 1080 x 1920 reference, a 1080 x 2400 window has ratios 1 and 1.25. The smaller one,
    // 1, is used, so the canvas becomes 1080 x 2400 and the extra 480 units are free height.
    auto& scaler = root.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceCanvas;
    // Expand: the smaller of the two ratios, so the whole reference canvas is always on screen
    // and a window of another shape only adds room.
    scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;

    RectTransform& safe = RectTransform::Create("SafeArea", root);
    safe.StretchToParent();
    safe.gameObject().AddComponent<engine::SafeArea>();
    return {root, safe};
}

engine::Image& AddBackdrop(ScreenCanvas& canvas) {
    // The parent is the root, not the safe area, so the picture also covers the strips that the
    // safe area leaves out. The SafeArea child already exists by now, hence the move to the first
    // sibling place below.
    RectTransform& rect = RectTransform::Create("img_backdrop", canvas.root);
    rect.StretchToParent();
    // Behind the safe area and everything in it.
    rect.transform().SetSiblingIndex(0);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(sprite::kBackdrop);
    image.SetRaycastTarget(false);
    return image;
}

// The component's object must have a RectTransform, as objects made by RectTransform::Create do;
// the lookup result is dereferenced directly.
RectTransform& RectOf(engine::Component& component) {
    return *component.gameObject().GetComponent<RectTransform>();
}

// ---- Builders.

namespace {

RectTransform& Make(RectTransform& parent, const std::string& name, const Place& place) {
    RectTransform& rect = RectTransform::Create(name, parent);
    place.ApplyTo(rect);
    return rect;
}

// Adds the image to an existing rect rather than making a child, so a control component can share
// the object with its background.
engine::Image& MakeImage(RectTransform& rect, const std::string& sprite, const engine::Color& tint,
                         engine::Image::Type type, bool raycast) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(tint);
    image.type = type;
    image.SetRaycastTarget(raycast);
    return image;
}

void Style(engine::Label& label, const TextStyle& style) {
    label.SetFontSize(style.size);
    label.SetColor(style.colour);
    label.alignment = style.alignment;
    label.bold = style.bold;
    label.wordWrap = style.wrap;
    label.shrinkToFit = style.shrink;
    // The one value that does not come from the style: labels of this kit share the same lower
    // limit for shrinking.
    label.minFontSize = font::kMinimum;
    label.SetRichText(style.rich);
}

// Primary leaves the switch and takes the final return, as would a value outside the enum. Without
// a default case, compilers can warn when a new kind is not handled here.
engine::Color ButtonTint(ButtonKind kind) {
    switch (kind) {
        case ButtonKind::Secondary: return {0.55f, 0.62f, 0.85f, 1.f};
        case ButtonKind::Danger: return {1.f, 0.45f, 0.55f, 1.f};
        case ButtonKind::Primary: break;
    }
    return colour::kWhite;
}

}  // namespace

RectTransform& AddGroup(RectTransform& parent, const std::string& name, const Place& place) {
    return Make(parent, name, place);
}

engine::Label& AddLabel(RectTransform& parent, const std::string& name, const Place& place,
                        const TextStyle& style, std::string text) {
    RectTransform& rect = Make(parent, name, place);
    auto& label = rect.gameObject().AddComponent<engine::Label>();
    Style(label, style);
    label.SetText(std::move(text));
    return label;
}

engine::Image& AddIcon(RectTransform& parent, const std::string& name, const Place& place,
                       const std::string& sprite, const engine::Color& tint) {
    engine::Image& image =
        MakeImage(Make(parent, name, place), sprite, tint, engine::Image::Type::Simple, false);
    image.preserveAspect = true;
    return image;
}

engine::Image& AddPanel(RectTransform& parent, const std::string& name, const Place& place,
                        const std::string& sprite, const engine::Color& tint) {
    // A panel is a raycast target: touches on it do not reach what lies behind it.
    return MakeImage(Make(parent, name, place), sprite, tint, engine::Image::Type::Sliced, true);
}

engine::RawImage& AddCameraView(RectTransform& parent, const std::string& name,
                                const Place& place, std::shared_ptr<engine::RenderTexture> texture) {
    // Nothing here keeps the picture's aspect, so a place with other proportions than the texture
    // shows it stretched.
    auto& view = Make(parent, name, place).gameObject().AddComponent<engine::RawImage>();
    view.texture = std::move(texture);
    return view;
}

ButtonParts AddButton(RectTransform& parent, const std::string& name, const Place& place,
                      std::string caption, ButtonKind kind) {
    RectTransform& rect = Make(parent, name, place);
    engine::Image& background =
        MakeImage(rect, sprite::kButton, ButtonTint(kind), engine::Image::Type::Sliced, true);
    // The button shares its object with the background, which is the raycast target. The caption
    // is not one, so a tap on the text still lands on the button.
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = background;
    button.pressedSprite = sprite::kButtonPressed;
    button.disabledSprite = sprite::kButtonDisabled;
    // The caption keeps clear of the sliced border.
    engine::Label& label = AddLabel(rect, "lbl_caption", Place::Fill(36.f, 16.f, 36.f, 16.f),
                                    text::Button(), std::move(caption));
    return {button, background, label};
}

IconButtonParts AddIconButton(RectTransform& parent, const std::string& name, const Place& place,
                              const std::string& iconSprite) {
    RectTransform& rect = Make(parent, name, place);
    engine::Image& background =
        MakeImage(rect, sprite::kButtonRound, colour::kWhite, engine::Image::Type::Simple, true);
    background.preserveAspect = true;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = background;
    button.pressedSprite = sprite::kButtonRoundPressed;
    // The inset is a quarter of the width on all four sides: a 120 x 120 button gets 30 each,
    // leaving a 60 x 60 icon. This needs a pinned place, because in a stretched one sizeDelta.x is
    // not the width.
    engine::Image& icon = AddIcon(rect, "img_icon", Place::Fill(place.sizeDelta.x * 0.25f),
                                  iconSprite, colour::kText);
    return {button, background, icon};
}

engine::Image& AddListRow(RectTransform& parent, const std::string& name, float height,
                          bool highlight) {
    // Each row starts at the parent's top edge with no offset; spreading rows down the list is
    // left to the parent's layout.
    RectTransform& rect = Make(parent, name, Place::Band(anchor::kTop, height));
    return MakeImage(rect, highlight ? sprite::kListRowHighlight : sprite::kListRow,
                     colour::kWhite, engine::Image::Type::Sliced, false);
}

ToggleParts AddToggle(RectTransform& parent, const std::string& name, const Place& place,
                      bool isOn, std::string caption) {
    RectTransform& rect = Make(parent, name, place);
    // The whole row takes the tap; the switch itself sits at the right end.
    engine::Image& hit =
        MakeImage(rect, sprite::kSolid, {0.f, 0.f, 0.f, 0.f}, engine::Image::Type::Simple, true);
    engine::Label* label = nullptr;
    constexpr vec2 kSwitch{176.f, 88.f};
    // Without a caption no label is made and ToggleParts::caption stays null, so callers must
    // check it. With one, the label stops kGap short of the 176 unit switch.
    if (!caption.empty()) {
        label = &AddLabel(rect, "lbl_caption", Place::Fill(0.f, 0.f, kSwitch.x + kGap, 0.f),
                          text::Body().Wrap(false).Align(engine::TextAlignment::Left),
                          std::move(caption));
    }
    RectTransform& knob = Make(rect, "img_switch", Place::At(anchor::kRight, kSwitch));
    engine::Image& off =
        MakeImage(knob, sprite::kToggleOff, colour::kWhite, engine::Image::Type::Simple, false);
    off.preserveAspect = true;
    // The on picture is a child stretched over the off picture, which stays enabled; showing or
    // hiding the upper one is what changes the look.
    engine::Image& on =
        AddIcon(knob, "img_on", Place::Fill(), sprite::kToggleOn, colour::kWhite);
    auto& toggle = rect.gameObject().AddComponent<engine::Toggle>();
    // The hit image is fully transparent but a raycast target, and neither the caption nor the
    // switch pictures are, so it receives taps over the whole row.
    toggle.targetGraphic = hit;
    toggle.graphic = on;
    // Sets the start state without calling listeners. The on picture is then enabled or disabled
    // by hand so that the first look agrees with it.
    toggle.SetIsOnWithoutNotify(isOn);
    on.SetEnabled(isOn);
    return {toggle, off, on, label};
}

InputFieldParts AddInputField(RectTransform& parent, const std::string& name, const Place& place,
                              std::string placeholder) {
    RectTransform& rect = Make(parent, name, place);
    engine::Image& background = MakeImage(rect, sprite::kInputField, colour::kWhite,
                                          engine::Image::Type::Sliced, true);
    // Hint and typed text share this style and the same insets, so typing starts where the hint
    // stood. Colour() changes the object it is called on, so the hint works on a copy.
    const TextStyle style = text::Body().Wrap(false).Align(engine::TextAlignment::Left);
    engine::Label& hint = AddLabel(rect, "lbl_placeholder", Place::Fill(40.f, 12.f, 40.f, 12.f),
                                   TextStyle(style).Colour(colour::kTextDim),
                                   std::move(placeholder));
    engine::Label& typed = AddLabel(rect, "lbl_text", Place::Fill(40.f, 12.f, 40.f, 12.f), style);
    auto& field = rect.gameObject().AddComponent<engine::InputField>();
    field.targetGraphic = background;
    field.textComponent = typed;
    field.placeholder = hint;
    return {field, background, typed, hint};
}

SliderParts AddSlider(RectTransform& parent, const std::string& name, const Place& place,
                      float minValue, float maxValue, bool interactive,
                      const std::string& trackSprite, const std::string& fillSprite) {
    RectTransform& rect = Make(parent, name, place);
    // A display bar is not a raycast target, so touches pass through it to what lies behind.
    engine::Image& track =
        MakeImage(rect, trackSprite, colour::kWhite, engine::Image::Type::Sliced, interactive);
    RectTransform& fillRect = Make(rect, "img_fill", Place::Fill());
    engine::Image& fill =
        MakeImage(fillRect, fillSprite, colour::kWhite, engine::Image::Type::Filled, false);
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    auto& slider = rect.gameObject().AddComponent<engine::Slider>();
    slider.fillImage = fill;
    slider.targetGraphic = track;
    engine::Image* handle = nullptr;
    if (interactive) {
        // A bar 50 high gets an 80 x 80 handle. The place must give a fixed height, as At and Band
        // do; in a Fill place sizeDelta.y is zero or minus the insets.
        const float h = place.sizeDelta.y * 1.6f;
        RectTransform& handleRect = Make(rect, "img_handle", Place::At(anchor::kLeft, {h, h}));
        // Place::At made the left edge the pivot. Centring it puts the middle of the handle, not
        // its edge, on the position it is given along the track.
        handleRect.SetPivot({0.5f, 0.5f});
        handle = &MakeImage(handleRect, sprite::kSliderHandle, colour::kWhite,
                            engine::Image::Type::Simple, true);
        handle->preserveAspect = true;
        slider.handleRect = handleRect;
    } else {
        slider.SetInteractable(false);
    }
    // The limits go in before the value, so the value is set against the final range. The bar
    // starts at minValue without notifying listeners, and the visuals are refreshed last, once
    // fill, handle, range and value are all in place.
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);
    slider.SetValueWithoutNotify(minValue);
    slider.UpdateVisuals();
    return {slider, track, fill, handle};
}

PopupParts AddPopupFrame(RectTransform& parent, const std::string& name, vec2 size,
                         const std::string& iconSprite) {
    // The shade is the image of this root object itself, not a child, so it is found under `name`
    // and goes wherever the root goes. Being a raycast target, it stops touches from reaching what
    // lies behind the pop-up.
    RectTransform& root = Make(parent, name, Place::Fill());
    engine::Image& shade =
        MakeImage(root, sprite::kSolid, colour::kShade, engine::Image::Type::Simple, true);
    RectTransform& frameRect = Make(root, "img_frame", Place::At(anchor::kCentre, size));
    engine::Image& frame = MakeImage(frameRect, sprite::kPopupFrame, colour::kWhite,
                                     engine::Image::Type::Sliced, true);
    // The icon straddles the frame's top edge: of its 160 units, 64 stand above the frame and 96
    // hang inside. The title therefore starts 96 + kGap below the edge.
    constexpr float kIcon = 160.f;
    engine::Image& icon =
        AddIcon(frameRect, "img_icon", Place::At(anchor::kTop, {kIcon, kIcon}, {0.f, kIcon * 0.4f}),
                iconSprite);
    engine::Label& title =
        AddLabel(frameRect, "lbl_title",
                 Place::Band(anchor::kTop, 96.f, -(kIcon * 0.6f + kGap), kMargin), text::Heading());
    constexpr float kButtons = 150.f;
    // Adds up the icon's inner 96, a gap, the title's 96 and another gap, so it must change
    // together with the title band. The message gets what remains above the buttons: the frame
    // height must exceed 342 + 2 * kGap + kMargin, or no room is left for it.
    const float top = kIcon * 0.6f + kGap + 96.f + kGap;
    engine::Label& message =
        AddLabel(frameRect, "lbl_message",
                 Place::Fill(kMargin, kButtons + kMargin, kMargin, top), text::Body().Rich());
    // The band is raised by kMargin and is kButtons high, so its top edge meets the message's
    // bottom inset exactly. It starts empty; callers add their buttons to it.
    RectTransform& buttons =
        Make(frameRect, "Buttons", Place::Band(anchor::kBottom, kButtons, kMargin, kMargin));
    return {root, shade, frame, icon, title, message, buttons};
}

}  // namespace game::ui
