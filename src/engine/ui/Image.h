#pragma once
// A picture or a plain coloured rectangle. `sprite` names the picture in the game's sprite set
// (empty: the rectangle is filled with the colour alone); the colour tints it. A Filled image
// shows only the fillAmount part of itself: a bar (horizontal or vertical fill) or a ring segment
// (radial fill, as for a countdown ring).

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Image() : Graphic(true) {}

    const std::string& sprite() const { return sprite_; }
    /// An empty name clears the picture.
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    bool hasSprite() const { return !sprite_.empty(); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Where the fill starts: for Horizontal 0 = left, 1 = right; for Vertical 0 = bottom, 1 =
    /// top; for the radial fills 0 = bottom, 1 = right, 2 = top, 3 = left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1 (NaN gives 0).
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    float fillAmount_ = 1.f;
};

}  // namespace engine
