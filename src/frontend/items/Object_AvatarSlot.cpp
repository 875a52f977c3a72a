/*
 * Shows an avatar or a background in a picker slot and passes clicks on to the picker. Each setter
 * records the identifier along with the picture, and the matching click handler sends that
 * recorded value, which is 0 until a setter has run.
 */
#include "frontend/items/Object_AvatarSlot.h"

#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"

namespace game {

void Object_AvatarSlot::SetAvatarImage(int ID) {
    n_AvatarID = ID;
    if (engine::Image* image = img_Avatar.get()) image->SetSprite(screens::AvatarPicture(ID));
}

void Object_AvatarSlot::SetAvatarBg(int ID) {
    n_BgID = ID;
    if (engine::Image* image = img_BG.get()) image->SetSprite(screens::AvatarBackground(ID));
}

void Object_AvatarSlot::selectedavatar() {
    if (Screen_OrvanAvatarSelection* picker = Avatarselectionscree.get())
        picker->SetSelectedAvatar(n_AvatarID);
}

void Object_AvatarSlot::selectedbg() {
    if (Screen_OrvanAvatarSelection* picker = Avatarselectionscree.get())
        picker->SetSelectedBG(n_BgID);
}

void Object_AvatarSlot::SetMarked(bool marked) {
    if (engine::GameObject* mark = obj_Selected.get()) mark->SetActive(marked);
}

bool Object_AvatarSlot::IsMarked() const {
    const engine::GameObject* mark = obj_Selected.get();
    // The mark's own active flag is the only record of the selection, so a slot without a mark
    // object always reads as unmarked.
    return mark && mark->activeSelf();
}

}  // namespace game
