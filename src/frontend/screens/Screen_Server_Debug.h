#pragma once
// A diagnostic pop-up: shows the code and message of a server error delivered on
// "Error_Server" while it is shown; its close button returns to the sign-in mode screen.
// Nothing in the game opens it or publishes "Error_Server".

#include <any>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_Server_Debug : public BaseUIScreen {
public:
    engine::Ref<engine::Label> errorText;

    /// Listens to "Error_Server" while the screen's object is active.
    void OnEnable() override;
    void OnDisable() override;

    /// The listener of "Error_Server": a GenericSocketResponse gives its code and message; any
    /// other value code -1. The message is escaped before it goes into the rich-text label.
    void ErrorByServer(const std::any& obj);
    /// Closes this screen and opens Screen_Selectmode.
    void Close();

    /// The label's text for a code and a message (the message escaped).
    static std::string FormatError(int code, const std::string& message);
};

}  // namespace game
