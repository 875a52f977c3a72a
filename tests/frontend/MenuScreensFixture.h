/*
 * Builds the main menu scene in memory and gives tests direct pointers to its screens. Build makes
 * the managers first, then a canvas, then the screens with their child widgets; the private
 * helpers register the screens with the manager as they add them. It then signs in and connects
 * the socket. From there a test acts on a screen, inspects Sent() for the resulting request and
 * calls Reply(), which answers it and runs a frame. The screen pointers are null until Build has
 * run, so a test calls it first.
 */
#pragma once
// The main menu scene's screens over bare engine widgets, with the app-wide managers and a
// scripted socket server (MenuSession), for the unit tests of the menu, profile, account and
// name screens.
// Each screen gets exactly the widgets its fields name; the fixture answers requests through
// `server`.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "frontend/MenuSession.h"
#include "frontend/items/Object_AvatarSlot.h"
#include "frontend/screens/Screen_AccountDelete.h"
#include "frontend/screens/Screen_AttentionErrorPopup.h"
#include "frontend/screens/Screen_OrvanAvatarSelection.h"
#include "frontend/screens/Screen_OrvanIDLogin.h"
#include "frontend/screens/Screen_OrvanUserName.h"
#include "frontend/screens/Screen_ProfileData.h"
#include "frontend/screens/Screen_UpdateUserName.h"

namespace menu_testing {

using engine::RectTransform;

/// A screen of the scene that these tests only need to be able to open.
class Screen_OrvanEmailVerify : public game::BaseUIScreen {};

/// A registry of avatars 0 .. count - 1 ("avatar_0n" / "avatar_bg_0n"), without those listed in
/// `missing`.
inline game::GamePrefabs Registry(int count, std::vector<int> missing = {}) {
    // AvatarID always equals the position in the list. A missing avatar keeps its entry and ID but
    // gets no picture names, so later avatars do not shift: Registry(3, {1}) gives the IDs 0, 1
    // and 2, with names for 0 and 2 only.
    game::GamePrefabs prefabs;
    for (int i = 0; i < count; ++i) {
        game::GamePrefabs::AvatarData entry;
        entry.AvatarID = i;
        const bool absent = std::find(missing.begin(), missing.end(), i) != missing.end();
        if (!absent) {
            // The zero is fixed text, so the names have two digits up to 9 only; 10 would give
            // "avatar_010".
            entry.icon = "avatar_0" + std::to_string(i);
            entry.BG = "avatar_bg_0" + std::to_string(i);
        }
        prefabs.AvatarInfo.push_back(entry);
    }
    return prefabs;
}

/// A slot template: an image, a mark and the slot component.
inline engine::Prefab SlotTemplate(bool background) {
    engine::Prefab prefab;
    prefab.name = background ? "BgSlot" : "AvatarSlot";
    // The prefab keeps this function and runs it for every slot made, after SlotTemplate has
    // returned. `background` is therefore captured by value; a reference would dangle by then.
    prefab.build = [background](engine::GameObject& root) {
        root.AddComponent<RectTransform>().SetSizeDelta({100.f, 100.f});
        auto& slot = root.AddComponent<game::Object_AvatarSlot>();
        // The one picture goes to either the background or the avatar field of the slot, and the
        // other field stays unset.
        auto& image = RectTransform::Create("img", &root.transform()).gameObject();
        (background ? slot.img_BG : slot.img_Avatar).reset(&image.AddComponent<engine::Image>());
        slot.obj_Selected.reset(&RectTransform::Create("obj_Selected", &root.transform()).gameObject());
    };
    return prefab;
}

// `menu`, `manager`, `holder`, `rest`, `sockets` and `server` come from the MenuSession base.
// Being a base, it is constructed before the harness `h` and destroyed after it.
class MenuScreensTest : public ::testing::Test, public MenuSession {
protected:
    /// Builds the scene with `registry`, opens the menu and connects the socket.
    void Build(game::GamePrefabs registry = Registry(6)) {
        // All fields are filled inside the builder, so the screens have their widgets by the time
        // the scene wakes.
        h.BuildScene([&] {
            // Has to come first: the next line uses `holder`, and Add appends to the manager's
            // registry.
            MakeManagers();
            holder->prefabs = registry;

            RectTransform& canvas = RectTransform::Create("Canvas");
            canvas.gameObject().AddComponent<engine::Canvas>();

            // The order of the Add calls is the registry order. To add a screen, create it here
            // and fill every widget field its code reads.
            menu = &Add<game::Screen_MainMenu>(canvas);
            menu->mainMenuContent.reset(&Child(*menu, "mainMenuContent"));
            menu->lbl_UserName = Label(*menu, "lbl_UserName");

            profile = &Add<game::Screen_ProfileData>(canvas);
            profile->lbl_UserName = Label(*profile, "lbl_UserName");
            profile->txt_PlayerHighScore = Label(*profile, "txt_PlayerHighScore");
            profile->txt_PlayerDistance = Label(*profile, "txt_PlayerDistance");

            account = &Add<game::Screen_OrvanIDLogin>(canvas);
            account->img_ProfilePic = Image(*account, "img_ProfilePic");
            account->img_ProfileBG = Image(*account, "img_ProfileBG");
            account->lbl_Username = Label(*account, "lbl_Username");
            account->lbl_OrvanId = Label(*account, "lbl_OrvanId");
            account->lbl_email = Label(*account, "lbl_email");
            account->obj_LogoutPanel.reset(&Child(*account, "obj_LogoutPanel"));

            picker = &Add<game::Screen_OrvanAvatarSelection>(canvas);
            picker->img_SelectedAvatar = Image(*picker, "img_SelectedAvatar");
            picker->img_SelectedBg = Image(*picker, "img_SelectedBg");
            picker->tra_AvatarParent.reset(
                &RectTransform::Create("tra_AvatarParent", &picker->transform()));
            picker->tra_BgParent.reset(&RectTransform::Create("tra_BgParent", &picker->transform()));
            // The picker gets two empty parents and two templates; no slot is made here.
            picker->AvatarSlot = SlotTemplate(false);
            picker->BgSlot = SlotTemplate(true);

            accountName = &Add<game::Screen_OrvanUserName>(canvas);
            accountName->img_SelectedAvatar = Image(*accountName, "img_SelectedAvatar");
            accountName->img_SelectedBg = Image(*accountName, "img_SelectedBg");
            accountName->inp_UserName = Input(*accountName);

            deletePage = &Add<game::Screen_AccountDelete>(canvas);

            nameEditor = &Add<game::Screen_UpdateUserName>(canvas);
            nameEditor->inp_UserName = Input(*nameEditor);

            // Has no widgets, since the tests only check whether it gets opened.
            emailVerify = &Add<Screen_OrvanEmailVerify>(canvas);

            popup = &Add<game::Screen_AttentionErrorPopup>(canvas);
            popup->lbl_title = Label(*popup, "lbl_title");
            popup->lbl_msg = Label(*popup, "lbl_msg");
            popup->iconImage = Image(*popup, "iconImage");
            popup->btn_Button1.reset(
                &Child(*popup, "btn_Button1").AddComponent<engine::Button>());
            popup->txt_Button1Text = Label(*popup, "txt_Button1Text");
            popup->sprError = "popup_error";
            popup->sprPositive = "popup_positive";
        });
        // The user name is in place before signing in, and any test that calls Build starts out as
        // "Nova".
        rest->restUserInfo.sName = "Nova";
        SignInAndConnect(h);
        // ASSERT_TRUE leaves only this function. When the connection fails, the test is marked as
        // failed, but its body still runs on after Build.
        ASSERT_TRUE(sockets->isConnected);
    }

    /// The events the client sent so far.
    std::vector<online_testing::FakeTransport::Event> Sent() { return server.Last().Events(); }
    /// Acknowledges the last request with `reply` and runs a frame.
    void Reply(const nlohmann::json& reply) {
        // Answers the most recent request only, so a test has to reply before the screen sends
        // another. The frame afterwards gives the client the chance to handle the answer before
        // anything is checked.
        server.Last().AckLast(reply);
        h.Step(1);
    }

    // Compares addresses in the manager's opened list. That list can still hold a screen that was
    // closed but did not remove itself, so this does not prove that the screen is showing.
    bool Opened(const game::BaseUIScreen& screen) const {
        for (const auto& s : manager->activatedScreens())
            if (s.get() == &screen) return true;
        return false;
    }
    // Reads the content object's own flag, whatever the state of its parents, and needs Build to
    // have run.
    bool ContentShown() const { return menu->mainMenuContent->activeSelf(); }

    engine::testing::Harness h;
    // The scene owns the screens; these pointers only refer to them and are filled in by Build.
    game::Screen_ProfileData* profile = nullptr;
    game::Screen_OrvanIDLogin* account = nullptr;
    game::Screen_OrvanAvatarSelection* picker = nullptr;
    game::Screen_OrvanUserName* accountName = nullptr;
    game::Screen_AccountDelete* deletePage = nullptr;
    game::Screen_UpdateUserName* nameEditor = nullptr;
    Screen_OrvanEmailVerify* emailVerify = nullptr;
    game::Screen_AttentionErrorPopup* popup = nullptr;

private:
    template <class T>
    T& Add(RectTransform& canvas) {
        // The object is named after its class, which makes the screens easy to tell apart in the
        // scene.
        RectTransform& rt = RectTransform::Create(engine::TypeNameOf<T>(), canvas);
        rt.StretchToParent();
        T& screen = rt.gameObject().AddComponent<T>();
        // Registered while the scene is still being built, so the manager finds the screen when it
        // wakes and hides it. Without this entry no lookup by type would find it either.
        manager->uiScreens.emplace_back(screen);
        return screen;
    }
    // The widget becomes a child of the screen, so it is hidden and shown together with it.
    static engine::GameObject& Child(game::BaseUIScreen& screen, const char* name) {
        return RectTransform::Create(name, &screen.transform()).gameObject();
    }
    // Inside this class the plain names Label and Image mean these helpers, so the widget types
    // need their engine:: prefix.
    static engine::Ref<engine::Label> Label(game::BaseUIScreen& screen, const char* name) {
        return engine::Ref<engine::Label>(&Child(screen, name).AddComponent<engine::Label>());
    }
    static engine::Ref<engine::Image> Image(game::BaseUIScreen& screen, const char* name) {
        return engine::Ref<engine::Image>(&Child(screen, name).AddComponent<engine::Image>());
    }
    // Takes no name because both screens with an input field use the same one, inp_UserName.
    static engine::Ref<engine::InputField> Input(game::BaseUIScreen& screen) {
        return engine::Ref<engine::InputField>(
            &Child(screen, "inp_UserName").AddComponent<engine::InputField>());
    }
};

}  // namespace menu_testing
