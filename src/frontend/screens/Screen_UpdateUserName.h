#pragma once
// The user-name editor, opened from the profile page: rejects profane and unchanged names on
// the device, sends a new name ("reqUserUpdate" with "sName") and reports the server's answer on
// the attention pop-up. An accepted name is written into the main menu's greeting and published
// as "RefreshPlayerName", which keeps the REST client's user record current.
//
// Order of the checks on submit: profanity, then the same name as now (exact, case-sensitive:
// "nova" for "Nova" is sent), then an empty field (nothing happens). The name shown and published
// after an accepted reply is the one that was submitted, whatever the field holds by then. A
// reply that comes once the editor has closed (or closed and opened again) changes nothing on
// screen; an accepted name still reaches the user record.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/util/Profanity.h"
#include "foundation/BaseUIScreen.h"
#include "online/messages/UserUpdate.h"

namespace game {

class Screen_UpdateUserName : public BaseUIScreen {
public:
    engine::Ref<engine::InputField> inp_UserName;

    void OnScreenEnabled() override;
    void OnScreenDisabled() override;

    /// The field shows the current name.
    void Init();
    /// Reopens the profile page and closes the editor.
    void OnClick_Close();
    /// Checks the field's text and sends it (see the top of this file).
    void OnClick_Submit();

    /// The reply to the name `submitted`, sent while the editor was in its opening `opening`.
    void OnReply(const UserUpdate& reply, const std::string& submitted, int opening);

    /// The word list the profanity check uses; loaded from assets/data/profanity.json at the
    /// first check unless a test set it first.
    static engine::ProfanityFilter& Profanity();

private:
    /// The current name: sName of the REST client's user record.
    static std::string CurrentName();
    void ShowInField(const std::string& text);

    /// Counts openings and closings, so a reply can tell whether it belongs to this showing.
    int opening_ = 0;
};

}  // namespace game
