/*
 * Lays a shade and a titled panel over a page's root and returns the parts; the close button comes
 * back unbound, so the caller has to connect it.
 */
#include "content/screens/MenuScreens.h"

namespace game::content {

PageParts AddPage(engine::RectTransform& root, const std::string& title, float height) {
    using namespace ui;
    AddPanel(root, "img_Shade", Place::Fill(), sprite::kSolid, colour::kShade);
    const Place where = height > 0.f ? Place::At(anchor::kCentre, {kReferenceCanvas.x - 2 * kMargin,
                                                                  height})
                                     : Place::Fill(kMargin);
    engine::Image& panel = AddPanel(root, "img_Page", where);
    engine::RectTransform& rect = RectOf(panel);
    // The side inset of 200 keeps a long title off the close button, which takes the outer 36 +
    // 128 = 164 units.
    engine::Label& heading =
        AddLabel(rect, "lbl_Title", Place::Band(anchor::kTop, 140.f, -56.f, 200.f), text::Title(),
                 title);
    IconButtonParts close = AddIconButton(
        rect, "btn_Close", Place::At(anchor::kTopRight, {128.f, 128.f}, {-36.f, -36.f}),
        sprite::kIconClose);
    return {rect, heading, close.button};
}

}  // namespace game::content
