// The avatar picker: one slot per registry avatar but the default and those without a picture,
// built once; every opening marks and previews exactly what a submit would send; a confirmed
// choice reaches both records and the account page; closing returns to a screen; a reply that
// comes after the picker closed changes nothing on screen.

#include "frontend/screens/Screen_OrvanAvatarSelection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/MenuScreensFixture.h"

namespace menu_testing {
namespace {

using nlohmann::json;

// Drives the picker by the player's route and reads back its slots, so the tests can compare what
// is marked, what is previewed and what is sent.
class AvatarPickerTest : public MenuScreensTest {
protected:
    // Fills the sign-in record that the picker takes its opening choice from. Call it before
    // OpenFromAccountPage, which asserts that the profile's button leads to the account page.
    void SignedIn(int avatar, int background) {
        holder->OrvanLoginData.orvan_id = "ORV-1234";
        holder->OrvanLoginData.email = "ann@example.com";
        holder->OrvanLoginData.avatar_id = avatar;
        holder->OrvanLoginData.avatarbg_id = background;
    }
    /// The picker opened from the account page, as the player reaches it.
    void OpenFromAccountPage() {
        menu->OnClick_UserName();
        profile->OnClick_OrvanID();
        ASSERT_TRUE(account->IsScreenEnabled());
        account->ChangeAvaterIcon();
        ASSERT_TRUE(picker->IsScreenEnabled());
    }
    // The ids in slot order, from n_BgID for the background list and from n_AvatarID otherwise.
    static std::vector<int> Ids(const std::vector<engine::Ref<game::Object_AvatarSlot>>& list,
                                bool background) {
        std::vector<int> ids;
        for (const auto& s : list) ids.push_back(background ? s->n_BgID : s->n_AvatarID);
        return ids;
    }
    // Collects all marked slots instead of stopping at the first, so comparing with a single id
    // also proves that no old mark was left behind.
    static std::vector<int> Marked(const std::vector<engine::Ref<game::Object_AvatarSlot>>& list,
                                   bool background) {
        std::vector<int> ids;
        for (const auto& s : list)
            if (s->IsMarked()) ids.push_back(background ? s->n_BgID : s->n_AvatarID);
        return ids;
    }
    // This overload hides the base class's Sent(), which is why the tests spell out
    // MenuScreensTest::Sent() for the whole list.
    json Sent(int index) { return json::parse(MenuScreensTest::Sent().at(index).payloadText); }
    // The server's answer to an accepted submit. It repeats the ids, and these are what the
    // records are expected to hold afterwards.
    static json Confirmed(int avatar, int background) {
        return {{"success", 1},        {"errormessage", ""},        {"avatar_id", avatar},
                {"avatarbg_id", background}, {"orvan_id", "ORV-1234"}, {"email", "ann@example.com"}};
    }
};

TEST_F(AvatarPickerTest, RegistryWithoutEntryThreeGetsSlotsForTheOthersInOrder) {
    // Ids 0 to 5 with 3 left out. 0 is the default and gets no slot either, which leaves 1, 2, 4
    // and 5.
    Build(Registry(6, {3}));
    SignedIn(2, 5);
    OpenFromAccountPage();
    EXPECT_EQ(Ids(picker->list_Avatar, false), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(Ids(picker->list_AvatarBg, true), (std::vector<int>{1, 2, 4, 5}));
    // List index and id part ways at the gap: index 1 is avatar 2, but index 2 is avatar 4 and
    // index 3 is background 5. Pictures and object names must follow the id.
    EXPECT_EQ(picker->list_Avatar[1]->img_Avatar->sprite(), "avatar_02");
    EXPECT_EQ(picker->list_Avatar[2]->gameObject().name(), "AvatarSlot_4");
    EXPECT_EQ(picker->list_AvatarBg[3]->img_BG->sprite(), "avatar_bg_05");
    EXPECT_EQ(Marked(picker->list_Avatar, false), std::vector<int>{2});
    EXPECT_EQ(Marked(picker->list_AvatarBg, true), std::vector<int>{5});
}

TEST_F(AvatarPickerTest, DefaultAvatarMarksNoSlotAndSubmitSendsZero) {
    Build();
    SignedIn(0, 0);
    OpenFromAccountPage();
    EXPECT_TRUE(Marked(picker->list_Avatar, false).empty());
    EXPECT_TRUE(Marked(picker->list_AvatarBg, true).empty());
    // The default has no slot to mark, yet the preview still shows its picture, since 0 is what a
    // submit would send.
    EXPECT_EQ(picker->img_SelectedAvatar->sprite(), "avatar_00");
    picker->OnClick_Submit();
    const auto sent = MenuScreensTest::Sent();
    ASSERT_EQ(sent.back().name, "reqUpdateOrvanData");
    // Searches the raw text instead of parsing it, so the order of the keys and the unquoted
    // numbers are checked as well.
    EXPECT_EQ(sent.back().payloadText.find(R"("email":"ann@example.com","avatar":0,"avatar_bg":0)") !=
                  std::string::npos,
              true)
        << sent.back().payloadText;
}

TEST_F(AvatarPickerTest, PickAndSubmitReachesBothRecordsAndTheAccountPage) {
    Build();
    SignedIn(1, 1);
    OpenFromAccountPage();
    // With the full registry a slot's id is its index plus 1.
    picker->list_Avatar[3]->selectedavatar();  // avatar 4
    picker->list_AvatarBg[1]->selectedbg();    // background 2
    EXPECT_EQ(Marked(picker->list_Avatar, false), std::vector<int>{4});
    EXPECT_EQ(Marked(picker->list_AvatarBg, true), std::vector<int>{2});
    EXPECT_EQ(picker->img_SelectedAvatar->sprite(), "avatar_04");
    EXPECT_EQ(picker->img_SelectedBg->sprite(), "avatar_bg_02");
    picker->OnClick_Submit();
    const json payload = json::parse(MenuScreensTest::Sent().back().payloadText);
    EXPECT_EQ(payload["avatar"], 4);
    EXPECT_EQ(payload["avatar_bg"], 2);
    // Both records are checked after this confirmation, and their fields have different names:
    // avatarbg_id in one, nAvatarBg in the other. Success also closes the picker and redraws the
    // account page beneath it.
    Reply(Confirmed(4, 2));
    EXPECT_EQ(holder->OrvanLoginData.avatar_id, 4);
    EXPECT_EQ(holder->OrvanLoginData.avatarbg_id, 2);
    EXPECT_EQ(rest->restUserInfo.nAvatarId, 4);
    EXPECT_EQ(rest->restUserInfo.nAvatarBg, 2);
    EXPECT_FALSE(picker->IsScreenEnabled());
    EXPECT_TRUE(account->IsScreenEnabled());
    EXPECT_EQ(account->img_ProfilePic->sprite(), "avatar_04");
    EXPECT_EQ(account->img_ProfileBG->sprite(), "avatar_bg_02");
}

TEST_F(AvatarPickerTest, EveryOpeningMarksWhatWillBeSentAndReusesTheSlots) {
    Build();
    SignedIn(2, 3);
    OpenFromAccountPage();
    picker->list_Avatar[4]->selectedavatar();  // avatar 5, then closed without submitting
    picker->OnClick_Close();
    // The second opening must start from the record again, so the abandoned avatar 5 gives way to
    // 2 in the selection, the mark and the preview alike. The five slots are reused; building them
    // anew would give ten.
    account->ChangeAvaterIcon();
    EXPECT_EQ(picker->list_Avatar.size(), 5u);
    EXPECT_EQ(picker->selected_avatarID, 2);
    EXPECT_EQ(Marked(picker->list_Avatar, false), std::vector<int>{2});
    EXPECT_EQ(Marked(picker->list_AvatarBg, true), std::vector<int>{3});
    EXPECT_EQ(picker->img_SelectedAvatar->sprite(), "avatar_02");
    EXPECT_EQ(picker->img_SelectedBg->sprite(), "avatar_bg_03");
    // The number of slots did not grow on screen either.
    EXPECT_EQ(picker->tra_AvatarParent->transform().childCount(), 5);
}

TEST_F(AvatarPickerTest, ClosingAfterANewAccountsVerificationReturnsToTheAccountPage) {
    Build();
    // The e-mail sign-in hands over the verification reply and opens the picker on its own,
    // the profile closed and the menu's content hidden.
    menu->OnClick_UserName();
    profile->OnClick_OrvanID();
    // No account id is stored yet, so the button led to the e-mail page; it is closed here to
    // leave the picker on its own.
    manager->DeactivateScreen<Screen_OrvanEmailVerify>();
    game::OrvanCommonLoginData verified;
    verified.success = 1;
    verified.orvan_id = "ORV-9";
    verified.email = "new@example.com";
    holder->OrvanLoginData.orvan_id = verified.orvan_id;
    // The verification reply is handed over before the picker is activated, the order in which the
    // sign-in does it.
    picker->setup(verified);
    manager->ActivateScreen(*picker);
    // The account page was never open in this test, so closing has to open it and not just uncover
    // it.
    picker->OnClick_Close();
    EXPECT_FALSE(picker->IsScreenEnabled());
    EXPECT_TRUE(account->IsScreenEnabled());
}

TEST_F(AvatarPickerTest, ClosingWithoutAnAccountReturnsToTheProfile) {
    Build();
    // Opened directly, with no account id and no page beneath. Closing must still end on a screen,
    // here the profile.
    manager->ActivateScreen(*picker);
    picker->OnClick_Close();
    EXPECT_TRUE(profile->IsScreenEnabled());
}

TEST_F(AvatarPickerTest, ClosingOverTheAccountPageLeavesThePageAsItIs) {
    Build();
    SignedIn(1, 1);
    OpenFromAccountPage();
    picker->OnClick_Close();
    EXPECT_TRUE(account->IsScreenEnabled());
    // The account page was already open, so closing must not bring up the profile as it does
    // without an account.
    EXPECT_FALSE(profile->IsScreenEnabled());
}

TEST_F(AvatarPickerTest, ReplyAfterTheCloseUpdatesTheRecordsButNoScreen) {
    Build();
    SignedIn(1, 1);
    OpenFromAccountPage();
    picker->list_Avatar[2]->selectedavatar();  // avatar 3
    picker->OnClick_Submit();
    // Closed while the submit is still unanswered, so the reply finds neither the picker nor the
    // account page open.
    picker->OnClick_Close();
    account->CloseOrvanId();  // back on the profile
    // The choice was accepted by the server, so both records take avatar 3, but no closed screen
    // may come back because of it.
    Reply(Confirmed(3, 1));
    EXPECT_EQ(holder->OrvanLoginData.avatar_id, 3);
    EXPECT_EQ(rest->restUserInfo.nAvatarId, 3);
    EXPECT_FALSE(account->IsScreenEnabled());
    EXPECT_FALSE(picker->IsScreenEnabled());
    EXPECT_TRUE(profile->IsScreenEnabled());
}

TEST_F(AvatarPickerTest, FailedReplyKeepsThePickerOpen) {
    Build();
    SignedIn(1, 1);
    OpenFromAccountPage();
    picker->OnClick_Submit();
    // A refusal leaves the picker open for another try and the record as it was; the code, 14,
    // ends up in the log.
    Reply({{"success", 14}, {"errormessage", "address not verified on this device"}});
    EXPECT_TRUE(picker->IsScreenEnabled());
    EXPECT_EQ(holder->OrvanLoginData.avatar_id, 1);
    EXPECT_TRUE(h.log().Contains("failure14"));
}

}  // namespace
}  // namespace menu_testing
