#pragma once
// One slot of the avatar picker: a button showing an avatar (an avatar slot) or an avatar
// background (a background slot), with a selection mark. Clicking it tells the picker.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class Screen_OrvanAvatarSelection;

class Object_AvatarSlot : public engine::Behaviour {
public:
    engine::Ref<engine::Image> img_Avatar;
    int n_AvatarID = 0;
    engine::Ref<engine::Image> img_BG;
    int n_BgID = 0;
    /// The selection mark.
    engine::Ref<engine::GameObject> obj_Selected;
    /// The picker that built the slot.
    engine::Ref<Screen_OrvanAvatarSelection> Avatarselectionscree;

    /// Becomes the slot of avatar `ID` and shows its picture.
    void SetAvatarImage(int ID);
    /// Becomes the slot of background `ID` and shows its picture.
    void SetAvatarBg(int ID);
    /// Click handler of an avatar slot.
    void selectedavatar();
    /// Click handler of a background slot.
    void selectedbg();

    /// Shows or hides the selection mark.
    void SetMarked(bool marked);
    bool IsMarked() const;
};

}  // namespace game
