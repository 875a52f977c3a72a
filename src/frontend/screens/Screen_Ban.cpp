/*
 * Writes both texts and the callback before activating its own object, so the message appears
 * complete.
 */
#include "frontend/screens/Screen_Ban.h"

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"

namespace game {

void Screen_Ban::setdata(const std::string& body_msg, const std::string& btnmsg,
                         std::function<void()> success) {
    if (success) m_action = std::move(success);
    if (engine::Label* l = tmp_BtnMsg.get()) {
        l->SetRichText(false);
        l->SetText(btnmsg);
    }
    if (engine::Label* l = tmp_Msg.get()) {
        l->SetRichText(false);
        l->SetText(body_msg);
    }
    gameObject().SetActive(true);
}

void Screen_Ban::OnOkClick() {
    engine::Application::Quit();
    // Execution continues after the quit request, so the callback still gets its turn; it is empty
    // when no setdata call supplied one.
    if (m_action) m_action();
}

}  // namespace game
