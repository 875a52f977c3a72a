#pragma once
// Keeps a panel inside the screen's safe area (away from notches and rounded corners): while
// enabled, the panel's anchors follow engine::Screen::safeArea as fractions of the screen, with
// no size delta or offset. Put it on a direct child of a root canvas, and put the screens that
// must stay clear of the notch inside it.

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class SafeArea : public Behaviour {
public:
    /// Applies the current safe area to `rect` (called by the layout of the panel).
    void Drive(RectTransform& rect) const;
};

}  // namespace engine
