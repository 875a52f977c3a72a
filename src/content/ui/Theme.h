#pragma once
// The look of every screen in one place: the reference canvas, the font sizes, the colours and
// the sprite names. Screens never write a colour, a size or a sprite name of their own; they ask
// for one of these, so the game looks like one game and a change of style is a change here.
//
// All sizes are canvas units of the 1080 x 1920 portrait reference canvas; the canvas scaler
// turns them into pixels for the window at hand (see Kit.h, MakeScreenCanvas).

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"

namespace game::ui {

// ---- The reference canvas.
inline constexpr glm::vec2 kReferenceCanvas{1080.f, 1920.f};
/// Distance kept between widgets and the edge of the safe area.
inline constexpr float kMargin = 48.f;
/// Gap between stacked widgets.
inline constexpr float kGap = 24.f;

// ---- Anchor points (fractions of the parent rectangle; the pivot is the same point).
namespace anchor {
inline constexpr glm::vec2 kTopLeft{0.f, 1.f};
inline constexpr glm::vec2 kTop{0.5f, 1.f};
inline constexpr glm::vec2 kTopRight{1.f, 1.f};
inline constexpr glm::vec2 kLeft{0.f, 0.5f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kRight{1.f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0.f, 0.f};
inline constexpr glm::vec2 kBottom{0.5f, 0.f};
inline constexpr glm::vec2 kBottomRight{1.f, 0.f};
}  // namespace anchor

// ---- Font sizes (canvas units: the height of a line of text).
namespace font {
inline constexpr float kHuge = 120.f;     // the run's score on game over
inline constexpr float kTitle = 96.f;     // screen titles, the HUD score
inline constexpr float kHeading = 64.f;   // pop-up titles, big numbers
inline constexpr float kBody = 48.f;      // messages, button captions
inline constexpr float kCaption = 36.f;   // captions over values, list rows
inline constexpr float kSmall = 28.f;     // fine print
/// The smallest size shrink-to-fit may go down to.
inline constexpr float kMinimum = 22.f;
}  // namespace font

// ---- Colours: a dark space palette with neon accents.
namespace colour {
inline const engine::Color kBackground{0.027f, 0.035f, 0.082f, 1.f};   // deep space
inline const engine::Color kShade{0.012f, 0.016f, 0.04f, 0.72f};        // behind pop-ups
inline const engine::Color kText{0.91f, 0.95f, 1.f, 1.f};               // main text
inline const engine::Color kTextDim{0.56f, 0.64f, 0.78f, 1.f};          // captions
inline const engine::Color kAccent{0.21f, 0.85f, 1.f, 1.f};             // neon cyan
inline const engine::Color kAccentAlt{1.f, 0.24f, 0.80f, 1.f};          // neon magenta
inline const engine::Color kGold{1.f, 0.79f, 0.24f, 1.f};               // stars, best score
inline const engine::Color kPositive{0.28f, 0.95f, 0.55f, 1.f};
inline const engine::Color kNegative{1.f, 0.30f, 0.42f, 1.f};
inline const engine::Color kWarning{1.f, 0.18f, 0.14f, 1.f};            // lane-limit glow
inline const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
}  // namespace colour

// ---- Sprite names (files assets/sprites/<name>.svg). Sliced sprites are marked.
namespace sprite {
// Plain shapes.
inline constexpr const char* kSolid = "solid";  // a white square: plain coloured areas, tinted
inline constexpr const char* kGlowEdgeLeft = "glow_edge_left";  // soft glows (lane warnings)
inline constexpr const char* kGlowEdgeRight = "glow_edge_right";
// The deep-space picture behind screens that have no 3D view.
inline constexpr const char* kBackdrop = "backdrop_space";
// Standard pieces (sliced).
inline constexpr const char* kPanel = "panel";
inline constexpr const char* kPopupFrame = "popup_frame";
inline constexpr const char* kListRow = "list_row";
inline constexpr const char* kListRowHighlight = "list_row_highlight";
inline constexpr const char* kButton = "button";
inline constexpr const char* kButtonPressed = "button_pressed";
inline constexpr const char* kButtonDisabled = "button_disabled";
inline constexpr const char* kButtonRound = "button_round";
inline constexpr const char* kButtonRoundPressed = "button_round_pressed";
inline constexpr const char* kInputField = "input_field";
inline constexpr const char* kSliderTrack = "slider_track";
inline constexpr const char* kSliderFill = "slider_fill";
inline constexpr const char* kSliderHandle = "slider_handle";
inline constexpr const char* kToggleOn = "toggle_on";
inline constexpr const char* kToggleOff = "toggle_off";
// Icons.
inline constexpr const char* kLogo = "logo";
inline constexpr const char* kIconPause = "icon_pause";
inline constexpr const char* kIconClose = "icon_close";
inline constexpr const char* kIconBack = "icon_back";
inline constexpr const char* kIconSettings = "icon_settings";
inline constexpr const char* kIconProfile = "icon_profile";
inline constexpr const char* kSlotSelected = "slot_selected";  // the avatar picker's mark
inline constexpr const char* kArrowLeft = "arrow_left";
inline constexpr const char* kArrowRight = "arrow_right";
inline constexpr const char* kPopupError = "popup_error";
inline constexpr const char* kPopupInfo = "popup_info";
inline constexpr const char* kPopupPositive = "popup_positive";
inline constexpr const char* kPopupNegative = "popup_negative";
// HUD.
inline constexpr const char* kHeartFull = "heart_full";
inline constexpr const char* kHeartEmpty = "heart_empty";
inline constexpr const char* kShield = "shield";
inline constexpr const char* kBulletCount = "bullet_count";
inline constexpr const char* kHeatBarFrame = "heatbar_frame";  // sliced
inline constexpr const char* kHeatBarFill = "heatbar_fill";
inline constexpr const char* kMultiplierRing = "multiplier_ring";
inline constexpr const char* kMultiplierRingTrack = "multiplier_ring_track";
inline constexpr const char* kRivalArrow = "rival_arrow";
inline constexpr const char* kTapPrompt = "tap_prompt";
// Pick-ups, as the HUD and the tutorial show them.
inline constexpr const char* kPickupHeart = "pickup_heart";
inline constexpr const char* kPickupShield = "pickup_shield";
inline constexpr const char* kPickupHeat = "pickup_heat";
inline constexpr const char* kPickupBullet = "pickup_bullet";
inline constexpr const char* kPickupStar = "pickup_star";
// Hangar.
inline constexpr const char* kStatBarFrame = "stat_bar_frame";  // sliced
inline constexpr const char* kStatBarFill = "stat_bar_fill";
// Registry pictures are named by the registry itself (assets/data/registry.json):
// "avatar_00".., "avatar_bg_00".., "ship_icon_<name>".
}  // namespace sprite

}  // namespace game::ui
