#pragma once
// A message pop-up whose one button quits the application. setdata shows it directly, without
// the screen manager. Nothing in the game opens it.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "foundation/BaseUIScreen.h"

namespace game {

class Screen_Ban : public BaseUIScreen {
public:
    engine::Ref<engine::Label> tmp_Msg;
    engine::Ref<engine::Label> tmp_BtnMsg;
    /// Run after the quit request; an empty callback given to setdata keeps the earlier one.
    std::function<void()> m_action;

    void OnScreenEnabled() override {}
    void OnScreenDisabled() override {}

    void setdata(const std::string& body_msg, const std::string& btnmsg,
                 std::function<void()> success);
    /// Asks the application to quit, then runs the kept action.
    void OnOkClick();
};

}  // namespace game
