/*
 * Checks a typed user name, sends it through the socket manager's emitter and applies the reply.
 * The reply can arrive long after the click, so it carries the submitted name and the number of
 * the showing it was sent from. OnReply compares that number with the present one to choose
 * between a full update of the screens and a bare broadcast of an accepted name.
 */
#include "frontend/screens/Screen_UpdateUserName.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/util/EventBroadcaster.h"
#include "engine/util/Log.h"
#include "foundation/EventVariables.h"
#include "frontend/screens/ScreenActions.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_MainMenu.h"
#include "frontend/screens/Screen_ProfileData.h"
#include "online/RestAPIManager.h"
#include "online/UserUpdateEmit.h"
#include "online/WebSocketManager.h"

namespace game {

namespace {

void ShowMenuContent(Screen_MainMenu* menu) {
    if (!menu) return;
    if (engine::GameObject* content = menu->mainMenuContent.get()) content->SetActive(true);
}

}  // namespace

// One filter is shared by the whole program. A filter that already holds words is left alone, and
// because the flag is set before LoadFile runs, a failed load is logged once and not tried again.
engine::ProfanityFilter& Screen_UpdateUserName::Profanity() {
    static engine::ProfanityFilter filter;
    static bool loaded = false;
    if (!loaded && filter.empty()) {
        loaded = true;
        std::string error;
        if (!filter.LoadFile(engine::ProfanityFilter::DefaultPath(), &error))
            engine::log::Error("Screen_UpdateUserName: no word list for the name check: " + error);
    }
    return filter;
}

std::string Screen_UpdateUserName::CurrentName() {
    const RestAPIManager* rest = RestAPIManager::Instance.get();
    return rest ? rest->restUserInfo.sName : std::string();
}

void Screen_UpdateUserName::ShowInField(const std::string& text) {
    if (engine::InputField* field = inp_UserName.get()) field->SetText(text);
}

void Screen_UpdateUserName::OnScreenEnabled() {
    // Example: opening makes this 1 and a name is sent; closing makes it 2 and reopening 3. The
    // late reply still carries 1, so it cannot touch the new showing.
    ++opening_;
    Init();
}

void Screen_UpdateUserName::OnScreenDisabled() {
    ++opening_;
    screens::TakeOffOpened(*this);
}

void Screen_UpdateUserName::Init() {
    ShowInField(CurrentName());
}

void Screen_UpdateUserName::OnClick_Close() {
    screens::ButtonSound();
    screens::Open<Screen_ProfileData>();
    screens::Close<Screen_UpdateUserName>();
}

void Screen_UpdateUserName::OnClick_Submit() {
    screens::ButtonSound();
    // A missing input field counts as an empty name.
    const std::string typed = inp_UserName ? inp_UserName->text() : std::string();
    const std::string current = CurrentName();
    Screen_AttentionErrorPopup* popup = screens::Find<Screen_AttentionErrorPopup>();

    if (Profanity().ContainsProfanity(typed)) {
        // A profane text is replaced by the current name, whereas an unchanged name is left in the
        // field. Without a pop-up the message is lost, but the return still keeps the name from
        // being sent.
        ShowInField(current);
        if (popup) popup->SetErrorPopUp("ERROR", "Bad Word Detected!", "Change", nullptr);
        return;
    }
    if (typed == current) {
        if (popup) {
            popup->SetErrorPopUp("ERROR",
                                 "New username cannot be the same as the current username!",
                                 "Change", nullptr);
        }
        return;
    }
    // An empty text gets this far only when the current name is not empty; if both are empty, the
    // comparison above has already answered with its pop-up.
    if (typed.empty()) return;

    WebSocketManager* sockets = WebSocketManager::Instance.get();
    if (!sockets || !sockets->userUpdateEmit) {
        engine::log::Warning("Screen_UpdateUserName: no socket manager, the name is not sent");
        return;
    }
    // Not bound to this screen: an accepted name must reach the user record even when the
    // scene has changed by the time the reply comes.
    engine::Ref<Screen_UpdateUserName> self(this);
    // Copied now, because opening_ may have moved on when the reply comes.
    const int opening = opening_;
    sockets->userUpdateEmit->Emit(typed, [self, typed, opening](const UserUpdate& reply) {
        if (self) {
            self->OnReply(reply, typed, opening);
        } else if (reply.response.readyToChange == 1) {
            // The screen itself is gone, so there is nothing to draw, but listeners still have to
            // learn the accepted name.
            engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerName, typed);
        }
    });
}

void Screen_UpdateUserName::OnReply(const UserUpdate& reply, const std::string& submitted,
                                    int opening) {
    const bool accepted = reply.response.readyToChange == 1;
    // The counter catches an editor that was closed and opened again, which the enabled test alone
    // would take for the same showing.
    if (opening != opening_ || !IsScreenEnabled()) {
        engine::log::Debug("Screen_UpdateUserName: the reply came after the editor closed");
        if (accepted) engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerName, submitted);
        return;
    }
    Screen_MainMenu* menu = screens::Find<Screen_MainMenu>();
    Screen_AttentionErrorPopup* popup = screens::Find<Screen_AttentionErrorPopup>();
    if (accepted) {
        // The greeting is written directly and the broadcast below informs the other listeners.
        // Menu, label and pop-up may each be missing without stopping the rest.
        if (menu && menu->lbl_UserName) menu->lbl_UserName->SetText(submitted);
        if (popup) popup->SetPositivePopUp("Successful", reply.response.sMsgShow, "Okay", nullptr);
        ShowMenuContent(menu);
        engine::EventBroadcaster::Broadcast(EventVariables::refreshPlayerName, submitted);
    } else {
        // A refusal puts the current name back in the field and broadcasts nothing. Both outcomes
        // then show the menu content and close the editor.
        ShowInField(CurrentName());
        if (popup) popup->SetErrorPopUp("Error", reply.response.sMsgShow, "Okay", nullptr);
        ShowMenuContent(menu);
    }
    screens::Close<Screen_UpdateUserName>();
}

}  // namespace game
