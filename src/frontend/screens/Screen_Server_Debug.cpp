/*
 * Turns the payload of a server error event into the text of one label. The subscription lasts
 * from OnEnable to OnDisable and is keyed by this component; in between, ErrorByServer sorts each
 * payload into a code and a message, and FormatError lays them out. Close leads on to the mode
 * choice.
 */
#include "frontend/screens/Screen_Server_Debug.h"

#include "engine/core/GameObject.h"
#include "engine//util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "foundation/ScreenManager.h"
#include "frontend/screens/Screen_Selectmode.h"
#include "online/messages/GenericSocketResponse.h"

namespace game {

void Screen_Server_Debug::OnEnable() {
    engine::EventBroadcaster::AddAnyListener(EventVariables::Error_Server, this,
                                             [this](const std::any& obj) { ErrorByServer(obj); });
}

void Screen_Server_Debug::OnDisable() {
    engine::EventBroadcaster::RemoveListeners(this);
}

std::string Screen_Server_Debug::FormatError(int code, const std::string& message) {
    // The bold tags here are meant to act as markup; the message comes from outside, so it alone
    // is escaped.
    return "<b>Error Code:</b> " + std::to_string(code) + "\n\n<b>Message:</b>\n" +
           engine::Label::EscapeMarkup(message);
}

void Screen_Server_Debug::ErrorByServer(const std::any& obj) {
    int code = -1;
    std::string message;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an
    // unexpected payload reaches the last branch and shows its type name.
    if (!obj.has_value()) {
        message = "An unknown error occurred.";
    } else if (const auto* reply = std::any_cast<GenericSocketResponse>(&obj)) {
        code = reply->success;
        message = reply->errormessage;
    } else {
        message = std::string("not in genericsocketresponses ") + obj.type().name();
        engine::log::Error(std::string(" received  objectis not GenericSocketResponse: ") +
                           obj.type().name());
    }
    if (engine::Label* label = errorText.get()) label->SetText(FormatError(code, message));
}

void Screen_Server_Debug::Close() {
    if (ScreenManager* sm = ScreenManager::Instance()) {
        sm->DeactivateScreen<Screen_Server_Debug>();
        sm->ActivateScreen<Screen_Selectmode>();
    }
}

}  // namespace game
