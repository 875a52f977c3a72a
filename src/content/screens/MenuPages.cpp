#include "content/screens/MenuScreens.h"

namespace game::content {

PageParts AddPage(engine::RectTransform& root, const std::string& title) {
    using namespace ui;
    AddPanel(root, "img_Shade", Place::Fill(), sprite::kSolid, colour::kShade);
    engine::Image& panel = AddPanel(root, "img_Page", Place::Fill(kMargin));
    engine::RectTransform& rect = RectOf(panel);
    engine::Label& heading =
        AddLabel(rect, "lbl_Title", Place::Band(anchor::kTop, 140.f, -56.f, 180.f), text::Title(),
                 title);
    IconButtonParts close = AddIconButton(
        rect, "btn_Close", Place::At(anchor::kTopRight, {128.f, 128.f}, {-36.f, -36.f}),
        sprite::kIconClose);
    return {rect, heading, close.button};
}

}  // namespace game::content
