#pragma once
// Shows a RenderTexture (what a camera drew) stretched over its rectangle, tinted by its colour,
// in the canvas's draw order like any other graphic. Not a raycast target by default: a 3D view
// lets touches through to what lies below it.

#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    RawImage() : Graphic(false) {}

    /// The picture shown; nothing is drawn without one (or before anything was drawn into it).
    std::shared_ptr<RenderTexture> texture;
};

}  // namespace engine
