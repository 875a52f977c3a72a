#pragma once
// A picture that a camera draws into instead of the screen, for a widget to show (a RawImage):
// a 3D view inside a rectangle of the UI, drawn in the UI's order so that widgets above it stay
// above it.
//
//   auto target = std::make_shared<engine::RenderTexture>();
//   camera.targetTexture = target;   // the camera no longer draws to the screen
//   rawImage.texture = target;       // the widget shows what it drew
//
// The widget that shows the texture decides its size: each frame the desktop backend sizes it
// to the pixels of the widget's rectangle on screen, draws the camera into it and hands the
// picture to the widget. While no shown widget asks for the texture, nothing is drawn into it.
// The headless backend draws nothing; the texture then keeps its size 0 x 0.

namespace engine {

class RenderTexture {
public:
    /// The size, in pixels, the picture is drawn at (set by the backend from the widget).
    int width = 0;
    int height = 0;
    /// True while a shown widget asks for the picture this frame (set by the backend).
    bool wanted = false;

    /// The backend's picture of the last drawing (an OpenGL texture name), 0 before the first.
    unsigned nativeTexture = 0;
    /// How many times a picture was drawn into it.
    unsigned long long drawCount = 0;
};

}  // namespace engine
