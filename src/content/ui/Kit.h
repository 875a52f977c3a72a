#pragma once
// The screen kit: how every widget tree of the game is built. Read this file top to bottom once;
// it is the manual.
//
// 1. A screen is two files. Its behaviour is the screen class (Screen_MainMenu in
//    src/frontend/screens/, HUD screens in src/gameplay/hud/). Its widget tree is one short
//    function in src/content/screens/ written with this kit and nothing else: no screen file
//    makes its own labels, sets its own colours or sets up its own canvas.
//
// 2. Start with a canvas. MakeScreenCanvas makes a root canvas on the 1080 x 1920 portrait
//    reference canvas (Theme.h) with its scaler, and a "SafeArea" child that follows the
//    device's safe area. Screens go into the safe area:
//
//      ui::ScreenCanvas canvas = ui::MakeScreenCanvas("MenuCanvas");
//      auto& screen = ui::AddScreen<Screen_MainMenu>(canvas, "Screen_MainMenu");
//      engine::RectTransform& root = ui::RectOf(screen);
//
//    The scaler keeps the whole reference canvas on screen (a taller window gets more canvas
//    above and below, a wider one more at the sides), so anchors decide where things go:
//    pin to the top, the bottom or the centre, or stretch, and the screen fits any portrait
//    window.
//
// 3. Place widgets with a Place. Every builder takes the parent, the object's name, and where
//    it goes:
//
//      ui::Place::At(ui::anchor::kTop, {640, 120}, {0, -48})   // pinned: anchor = pivot
//      ui::Place::Fill()                                        // the parent's whole rect
//      ui::Place::Fill(24)                                      // ... inset by 24 all round
//      ui::Place::Band(ui::anchor::kTop, 200, -48)              // full width, 200 high
//
//    Offsets are canvas units, y up. Pinned to the top, a negative y moves down.
//
// 4. Name every widget. Names are how screen classes and tests find widgets
//    (engine::UiDriver clicks "btn_Retry", reads "lbl_score"): lbl_ for labels, btn_
//    for buttons, img_ for images, tgl_ toggles, inp_ input fields, sld_ sliders. Every builder
//    returns what it made, so the tree function wires the screen's fields directly:
//
//      screen.currentscore = ui::AddLabel(root, "lbl_currentscore", place,
//                                         ui::text::Value());
//      ui::ButtonParts retry = ui::AddButton(root, "btn_Retry", place, "RETRY");
//      ui::OnClick(retry.button, screen, &Screen_GameOver::OnClick_Retry);
//
// 5. Pictures are sprites by name (Theme.h, ui::sprite). A name with no file in
//    assets/sprites/ stops the scene from starting (engine::SpriteLibrary::CheckScene), and the
//    layout test fails; add the SVG first. Plain coloured areas use ui::sprite::kSolid, tinted.
//
// 6. Text: styles come from ui::text (Title, Heading, Body, Caption, Value ...). A label whose
//    text is not the game's own (a user name, a server message) is shrink-to-fit or wraps, and
//    its text goes through Label::EscapeMarkup when the label is rich text. The layout test
//    (tests/content/ScreenLayoutTest.cpp) opens every screen with long values and fails when a
//    text leaves its rect, two labels overlap, or a widget leaves the canvas or the safe area.
//    Add a new screen's scene there.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "content/ui/Theme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace game::ui {

// ---- Where a widget goes in its parent.
struct Place {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    /// Size minus the anchor box (the plain size for a pinned widget).
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 offset{0.f, 0.f};

    /// Pinned to one point of the parent (anchor and pivot both `anchor`), of a fixed size.
    static Place At(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = {0.f, 0.f});
    /// The parent's rectangle, inset by `inset` on every side.
    static Place Fill(float inset = 0.f);
    /// The parent's rectangle inset by left, bottom, right, top.
    static Place Fill(float left, float bottom, float right, float top);
    /// A full-width band of `height` at the top (kTop), centre or bottom (kBottom) of the parent,
    /// inset by `sideInset` left and right, moved by `offsetY`.
    static Place Band(glm::vec2 anchor, float height, float offsetY = 0.f, float sideInset = 0.f);

    void ApplyTo(engine::RectTransform& rect) const;
};

// ---- Text styles.
struct TextStyle {
    float size = font::kBody;
    engine::Color colour = colour::kText;
    engine::TextAlignment alignment = engine::TextAlignment::Center;
    bool bold = false;
    bool wrap = false;
    /// Shrink the text (down to font::kMinimum) when it does not fit its rect.
    bool shrink = true;
    /// Markup tags (<color=#ff0>, <size=60%>, <b>) in the text are drawn as styles.
    bool rich = false;

    TextStyle& Size(float s) { size = s; return *this; }
    TextStyle& Colour(const engine::Color& c) { colour = c; return *this; }
    TextStyle& Align(engine::TextAlignment a) { alignment = a; return *this; }
    TextStyle& Bold(bool on = true) { bold = on; return *this; }
    TextStyle& Wrap(bool on = true) { wrap = on; return *this; }
    TextStyle& Shrink(bool on = true) { shrink = on; return *this; }
    TextStyle& Rich(bool on = true) { rich = on; return *this; }
};

namespace text {
TextStyle Title();    // bold, kTitle, centred
TextStyle Heading();  // bold, kHeading, centred
TextStyle Body();     // kBody, centred, wraps
TextStyle Caption();  // kCaption, dim colour, centred (the word over a value: "Score")
TextStyle Value();    // bold, kHeading, accent colour (a number under its caption)
TextStyle Button();   // bold, kBody, centred (button captions)
}  // namespace text

// ---- Canvas and screens.
struct ScreenCanvas {
    engine::RectTransform& root;      // the root canvas, whole window
    engine::RectTransform& safeArea;  // "SafeArea": put screens here
};

/// A root canvas named `name` on the reference canvas, drawn above canvases of lower
/// `sortingOrder`, with its "SafeArea" child.
ScreenCanvas MakeScreenCanvas(const std::string& name, int sortingOrder = 0);

/// The deep-space backdrop over the whole window (notch included), behind everything else of
/// the canvas: for scenes without a 3D view. Call it before adding screens.
engine::Image& AddBackdrop(ScreenCanvas& canvas);

/// A stretched object named `name` in the safe area carrying the screen component T.
template <class T>
T& AddScreen(ScreenCanvas& canvas, const std::string& name) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, canvas.safeArea);
    rect.StretchToParent();
    return rect.gameObject().AddComponent<T>();
}

/// The RectTransform of a widget or screen component's object.
engine::RectTransform& RectOf(engine::Component& component);

/// Calls `fn(screen)` when the button is pressed, for as long as the screen lives: the listener
/// holds the screen by Ref, so a press after the screen was destroyed does nothing.
template <class S, class Fn>
void OnClick(engine::Button& button, S& screen, Fn fn) {
    engine::Ref<S> ref(&screen);
    button.onClick.AddListener([ref, fn] {
        if (S* s = ref.get()) fn(*s);
    });
}

/// The same for a handler of the screen: OnClick(button, screen, &Screen_X::OnClick_Y).
template <class S>
void OnClick(engine::Button& button, S& screen, void (S::*handler)()) {
    OnClick(button, screen, [handler](S& s) { (s.*handler)(); });
}

// ---- Builders. Each makes one named object under `parent` and returns what it made.

/// An empty rectangle that groups children.
engine::RectTransform& AddGroup(engine::RectTransform& parent, const std::string& name,
                                const Place& place);

/// A text label. Not a raycast target, so it never swallows a touch meant for what is below.
engine::Label& AddLabel(engine::RectTransform& parent, const std::string& name,
                        const Place& place, const TextStyle& style, std::string text = "");

/// A picture keeping its sprite's aspect, tinted by `tint`; not a raycast target.
engine::Image& AddIcon(engine::RectTransform& parent, const std::string& name, const Place& place,
                       const std::string& sprite, const engine::Color& tint = colour::kWhite);

/// A sliced background panel (ui::sprite::kPanel by default); children go on its rect.
engine::Image& AddPanel(engine::RectTransform& parent, const std::string& name,
                        const Place& place, const std::string& sprite = sprite::kPanel,
                        const engine::Color& tint = colour::kWhite);

/// A 3D view: the picture a camera draws into `texture` (the camera's targetTexture), stretched
/// over the place's rectangle, in the canvas's draw order. Not a raycast target.
engine::RawImage& AddCameraView(engine::RectTransform& parent, const std::string& name,
                                const Place& place, std::shared_ptr<engine::RenderTexture> texture);

struct ButtonParts {
    engine::Button& button;
    engine::Image& background;
    engine::Label& caption;
};
enum class ButtonKind { Primary, Secondary, Danger };
/// A sliced button with a caption ("lbl_caption"); pressed and disabled looks by sprite swap.
ButtonParts AddButton(engine::RectTransform& parent, const std::string& name, const Place& place,
                      std::string caption, ButtonKind kind = ButtonKind::Primary);

struct IconButtonParts {
    engine::Button& button;
    engine::Image& background;
    engine::Image& icon;  // "img_icon"
};
/// A round button showing an icon (pause, close, back, arrows).
IconButtonParts AddIconButton(engine::RectTransform& parent, const std::string& name,
                              const Place& place, const std::string& iconSprite);

/// One row of a list: a sliced row background `height` units high that fills its parent's
/// width (made for a VerticalLayoutGroup or a ScrollRect's content). `highlight` uses the
/// highlighted row sprite (the player's own row on the leaderboard).
engine::Image& AddListRow(engine::RectTransform& parent, const std::string& name, float height,
                          bool highlight = false);

struct ToggleParts {
    engine::Toggle& toggle;
    engine::Image& background;  // the "off" look
    engine::Image& onLook;      // "img_on": shown while on (the toggle's graphic)
    engine::Label* caption;     // "lbl_caption" at the left, when a caption was given
};
/// A switch; with a caption, the caption fills the place's left part and the switch sits at
/// its right end.
ToggleParts AddToggle(engine::RectTransform& parent, const std::string& name, const Place& place,
                      bool isOn, std::string caption = "");

struct InputFieldParts {
    engine::InputField& field;
    engine::Image& background;
    engine::Label& text;         // "lbl_text"
    engine::Label& placeholder;  // "lbl_placeholder"
};
/// A single-line text field with a placeholder; the typed text is plain (never markup).
InputFieldParts AddInputField(engine::RectTransform& parent, const std::string& name,
                              const Place& place, std::string placeholder);

struct SliderParts {
    engine::Slider& slider;
    engine::Image& track;
    engine::Image& fill;     // "img_fill", a horizontal Filled image
    engine::Image* handle;   // "img_handle", only on interactive sliders
};
/// A horizontal bar from minValue to maxValue. Interactive sliders get a handle; a display bar
/// (the heat bar, hangar stats) does not, and uses `trackSprite`/`fillSprite` for its look.
SliderParts AddSlider(engine::RectTransform& parent, const std::string& name, const Place& place,
                      float minValue, float maxValue, bool interactive = true,
                      const std::string& trackSprite = sprite::kSliderTrack,
                      const std::string& fillSprite = sprite::kSliderFill);

struct PopupParts {
    engine::RectTransform& root;   // stretched over the parent, shade included
    engine::Image& shade;          // "img_shade": dims and blocks what is below
    engine::Image& frame;          // "img_frame": the sliced pop-up frame
    engine::Image& icon;           // "img_icon": top centre of the frame
    engine::Label& title;          // "lbl_title"
    engine::Label& message;        // "lbl_message", wraps and shrinks
    engine::RectTransform& buttons;  // "Buttons": a band at the frame's bottom for its buttons
};
/// A modal pop-up: a shade over the parent and a centred frame `size` units big with an icon,
/// a title, a message and a button band.
PopupParts AddPopupFrame(engine::RectTransform& parent, const std::string& name, glm::vec2 size,
                         const std::string& iconSprite = sprite::kPopupInfo);

}  // namespace game::ui
