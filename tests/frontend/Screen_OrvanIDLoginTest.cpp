// The account page and what it leads to: the log-out panel, log-out (both keys deleted, socket
// dropped, the reply kept, scene 0 loaded), the account-name editor and the deletion page.

#include "frontend/screens/Screen_OrvanIDLogin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/device/RecordingDeviceServices.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "frontend/MenuScreensFixture.h"

namespace menu_testing {
namespace {

using nlohmann::json;

// Walks to the account page by the clicks a user makes, from the menu through the profile, and
// checks what its buttons do to labels, stored preferences, the socket and the sign-in record in
// holder. Build has to come before OpenPage, which uses the screens at once. Requests are answered
// by hand: a test clicks, may change something while the request is pending, then feeds the reply
// and looks at the result. The sign-in record is the shared state, since the page shows it and the
// replies change it.
class AccountPageTest : public MenuScreensTest {
protected:
    // The record is filled before the clicks because the profile's account button picks its target
    // by orvan_id; with an empty id it would open the email sign-in and this page would stay
    // closed.
    void OpenPage() {
        holder->OrvanLoginData.orvan_id = "ORV-1234";
        holder->OrvanLoginData.email = "ann@example.com";
        holder->OrvanLoginData.avatar_id = 3;
        holder->OrvanLoginData.avatarbg_id = 5;
        holder->OrvanLoginData.is_name_editable = true;
        menu->OnClick_UserName();
        profile->OnClick_OrvanID();
        ASSERT_TRUE(account->IsScreenEnabled());
    }
};

TEST_F(AccountPageTest, ShowsTheKeptRecordWithTheLogOutPanelHidden) {
    Build();
    // The panel is switched on first, so that finding it off after OpenPage proves that opening
    // hides it.
    account->obj_LogoutPanel->SetActive(true);
    OpenPage();
    EXPECT_FALSE(account->obj_LogoutPanel->activeSelf());
    EXPECT_EQ(account->lbl_OrvanId->text(), "ORV-1234");
    EXPECT_EQ(account->lbl_email->text(), "ann@example.com");
    // The picture ids are padded to two digits in the sprite names: avatar_id 3 gives "avatar_03"
    // and avatarbg_id 5 gives "avatar_bg_05".
    EXPECT_EQ(account->img_ProfilePic->sprite(), "avatar_03");
    EXPECT_EQ(account->img_ProfileBG->sprite(), "avatar_bg_05");
    account->LogOutPanel();
    EXPECT_TRUE(account->obj_LogoutPanel->activeSelf());
    account->CancelLogOut();
    EXPECT_FALSE(account->obj_LogoutPanel->activeSelf());
    EXPECT_TRUE(account->IsScreenEnabled());
}

TEST_F(AccountPageTest, CloseReturnsToTheProfile) {
    Build();
    OpenPage();
    account->CloseOrvanId();
    EXPECT_FALSE(account->IsScreenEnabled());
    EXPECT_TRUE(profile->IsScreenEnabled());
}

TEST_F(AccountPageTest, LogOutDeletesBothKeysDropsTheSocketAndLoadsTheSplash) {
    // No scene has build index -1, so a 0 at the end can only have come from the callback.
    int loaded = -1;
    h.SetScenes({{0, "SplashScene", [] {}}});
    Build();
    engine::SceneManager::AddSceneLoaded(
        [&](engine::Scene& s, engine::LoadSceneMode) { loaded = s.buildIndex(); });
    // Both keys are stored up front; otherwise their absence after the log-out would prove
    // nothing.
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    engine::PlayerPrefs::SetString(game::GameVariables::emailid, "ann@example.com");
    OpenPage();
    account->LogOutPanel();
    account->OrvanLogOut();
    EXPECT_EQ(MenuScreensTest::Sent().back().name, "reqOrvanCommonLogoutData");
    // The reply replaces the kept record: the "ORV-1234" set by OpenPage becomes empty and the
    // user id becomes "guest-2".
    const json reply = {{"success", 1}, {"errormessage", ""}, {"orvan_id", ""}, {"email", ""},
                        {"user_id", "guest-2"}};
    server.Last().AckLast(reply);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LoginMode"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(game::GameVariables::emailid));
    EXPECT_FALSE(sockets->isConnected);
    EXPECT_EQ(holder->OrvanLoginData.user_id, "guest-2");
    EXPECT_EQ(holder->OrvanLoginData.orvan_id, "");
    // The load is checked after one frame, which gives a scene change requested by the reply time
    // to take place.
    h.Step(1);
    EXPECT_EQ(loaded, 0);
}

TEST_F(AccountPageTest, FailedLogOutChangesNothing) {
    Build();
    engine::PlayerPrefs::SetInt("LoginMode", 1);
    OpenPage();
    account->OrvanLogOut();
    // Any effect of the log-out has to wait for success 1. Here 13 arrives, is logged as
    // "failure13", and the key, the connection and the open page all stay.
    Reply({{"success", 13}, {"errormessage", "no account to log out"}});
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("LoginMode"));
    EXPECT_TRUE(sockets->isConnected);
    EXPECT_TRUE(account->IsScreenEnabled());
    EXPECT_TRUE(h.log().Contains("failure13"));
}

TEST_F(AccountPageTest, ConfirmedAccountNameShowsOnThePageOnly) {
    Build();
    OpenPage();
    account->ChangeName();
    ASSERT_TRUE(accountName->IsScreenEnabled());
    EXPECT_EQ(accountName->img_SelectedAvatar->sprite(), "avatar_03");
    accountName->inp_UserName->SetText("Ann Pilot");
    accountName->NameSubmit();
    EXPECT_EQ(MenuScreensTest::Sent().back().payloadText,
              R"({"email":"ann@example.com","name":"Ann Pilot"})");
    // The field is changed while the request is pending, so the label can read "Ann Pilot" only if
    // the editor does not take the field's text when the reply comes.
    accountName->inp_UserName->SetText("typed later");
    Reply({{"response", {{"name", "Ann Pilot"}}}, {"success", 1}, {"errormessage", ""}});
    EXPECT_EQ(account->lbl_Username->text(), "Ann Pilot");
    // OpenPage set this to true; the confirmed name turns it off in the kept record.
    EXPECT_FALSE(holder->OrvanLoginData.is_name_editable);
    EXPECT_FALSE(accountName->IsScreenEnabled());
    // The account name is separate from the player name: the user record and the menu label must
    // keep "Nova".
    EXPECT_EQ(rest->restUserInfo.sName, "Nova");
    EXPECT_EQ(menu->lbl_UserName->text(), "Nova");
    EXPECT_TRUE(h.log().Contains("namesuccess"));
}

TEST_F(AccountPageTest, EmptyAccountNameIsNotSent) {
    Build();
    OpenPage();
    account->ChangeName();
    // The count is taken after the editor is open, so requests made on the way there do not
    // disturb the comparison.
    const size_t before = MenuScreensTest::Sent().size();
    accountName->inp_UserName->SetText("");
    accountName->NameSubmit();
    EXPECT_EQ(MenuScreensTest::Sent().size(), before);
}

TEST_F(AccountPageTest, DeletionPageOpensTheDeletionAddress) {
    Build();
    OpenPage();
    account->DeleteAccount();
    ASSERT_TRUE(deletePage->IsScreenEnabled());
    deletePage->DeleteAccount();
    // The recording services keep the addresses they are asked to open. Comparing the whole list
    // also shows that one click opens the address just once.
    EXPECT_EQ(engine::RecordingDeviceServices::Current().openedUrls,
              std::vector<std::string>{game::GameVariables::AccountDelete});
    deletePage->CloseScreen();
    EXPECT_FALSE(deletePage->IsScreenEnabled());
    EXPECT_FALSE(Opened(*deletePage));
    EXPECT_TRUE(account->IsScreenEnabled());
}

}  // namespace
}  // namespace menu_testing
