#pragma once
// One row of the stored-accounts list: an account's identifier, e-mail address and avatar.
// A click signs the device in to that account: the sign-in status update first, then (on its
// success) the socket is dropped and the REST sign-in runs again with the row's address. The
// address is stored under "emailid" only once the server has accepted it; a failed sign-in
// opens the "Server Error" pop-up with "Retry".

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/Callback.h"
#include "online/messages/OrvanCommonLoginData.h"
#include "online/messages/OrvanLoginEntry.h"

namespace game {

class Screen_LoadOrvanProfile;

class Item_OrvanIDDetails : public engine::Behaviour {
public:
    engine::Ref<engine::Label> tmp_orvanId;
    engine::Ref<engine::Label> tmp_email;
    std::string orvan_ID;
    /// While unset the row ignores clicks.
    std::optional<std::string> email;
    engine::Ref<engine::Image> img_profilePic;
    engine::Ref<engine::Image> img_profilePicBG;
    int32_t avatarid = 0;
    int32_t avatarbg_id = 0;
    /// The owning screen, set when the row is made.
    engine::Ref<Screen_LoadOrvanProfile> _screen;
    /// No operation fills it.
    std::string user_id;

    void setplayerdetail(const OrvanLoginEntry& player);
    void SetCurrentActiveProfile(const OrvanCommonLoginData& player);
    /// The row's button.
    void onclick();
    void RefreshPlayerAccess();
    void OnDeviceLoginFailed(int error);

private:
    void Fill(const std::string& orvanId, const std::string& mail, int avatar, int avatarBg);
    Callback<int> loginStatusFailure_;
};

}  // namespace game
