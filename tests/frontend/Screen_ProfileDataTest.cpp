// The profile page: name, best score and the last run's distance from the user record; the
// account button's routing by the kept sign-in data; closing it shows the menu's content again.

#include "frontend/screens/Screen_ProfileData.h"

#include <string>

#include <gtest/gtest.h>

#include "frontend/MenuScreensFixture.h"

namespace menu_testing {
namespace {

// Checks the profile page with two tables of cases and a few single tests, all entering by the
// menu's name button. One table pairs raw scores and distances with the texts expected, the other
// pairs a sign-in id with the screen it should lead to. The user record in rest and the sign-in
// record in holder are set before the click that reads them. Each case's name becomes part of the
// test name, so within a table it must be unique and use only letters, digits and underscores.
struct RecordCase {
    const char* name;
    int highScore;
    int distance;
    const char* bestText;
    const char* distanceText;
};

class ProfileRecordTest : public MenuScreensTest,
                          public ::testing::WithParamInterface<RecordCase> {};

// The distance is divided by 1000 and shown to one decimal: 999 gives 0.999 and so "1.0km", 1960
// gives 1.96 and so "2.0km". Zero still shows a full text, not an empty label.
const RecordCase kRecords[] = {
    {"JustUnderAKilometreRoundsUp", 646, 999, "646", "1.0km"},
    {"RoundsToOneDecimal", 12, 1960, "12", "2.0km"},
    {"HalfKilometre", 3000, 2500, "3000", "2.5km"},
    {"NothingYet", 0, 0, "0", "0.0km"},
};

TEST_P(ProfileRecordTest, ShowsTheUserRecordEachTimeItOpens) {
    const RecordCase& c = GetParam();
    Build();
    // The first opening happens with "Old" in the record, so a page that read it only once would
    // still show that name after the second opening.
    rest->restUserInfo.sName = "Old";
    menu->OnClick_UserName();
    rest->restUserInfo.sName = "Nova";
    rest->restUserInfo.nHighScore = c.highScore;
    rest->restUserInfo.nDistance = c.distance;
    // Reopened: the page rereads the record.
    profile->OnClick_Close();
    menu->OnClick_UserName();
    EXPECT_EQ(profile->lbl_UserName->text(), "Nova");
    EXPECT_EQ(profile->txt_PlayerHighScore->text(), c.bestText);
    EXPECT_EQ(profile->txt_PlayerDistance->text(), c.distanceText);
}

INSTANTIATE_TEST_SUITE_P(Records, ProfileRecordTest, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

struct AccountCase {
    const char* name;
    const char* orvanId;
    bool toAccountPage;
};

class ProfileAccountButtonTest : public MenuScreensTest,
                                 public ::testing::WithParamInterface<AccountCase> {};

const AccountCase kAccounts[] = {
    {"NoAccountGoesToTheEmailSignIn", "", false},
    {"AccountGoesToTheAccountPage", "ORV-1234", true},
};

TEST_P(ProfileAccountButtonTest, ClosesTheProfileAndOpensTheRightScreen) {
    const AccountCase& c = GetParam();
    Build();
    holder->OrvanLoginData.orvan_id = c.orvanId;
    menu->OnClick_UserName();
    profile->OnClick_OrvanID();
    EXPECT_FALSE(profile->IsScreenEnabled());
    EXPECT_EQ(account->IsScreenEnabled(), c.toAccountPage);
    // Exactly one of the two screens may open, hence the negated flag against the line above.
    EXPECT_EQ(emailVerify->IsScreenEnabled(), !c.toAccountPage);
    // The menu stays open beneath, its content hidden.
    EXPECT_TRUE(Opened(*menu));
    EXPECT_FALSE(ContentShown());
}

INSTANTIATE_TEST_SUITE_P(Routing, ProfileAccountButtonTest, ::testing::ValuesIn(kAccounts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuScreensTest, AccountButtonWithoutItsScreenKeepsTheProfileOpen) {
    Build();
    // Taking the screen out of the manager's list before the click makes the lookup fail. The
    // profile must then stay open, because leaving it by this button keeps the menu's content
    // hidden and the user would face an empty menu.
    std::erase_if(manager->uiScreens, [&](const auto& s) { return s.get() == emailVerify; });
    menu->OnClick_UserName();
    profile->OnClick_OrvanID();
    EXPECT_TRUE(profile->IsScreenEnabled());
    EXPECT_TRUE(h.log().Contains("Screen_OrvanEmailVerify is not part of this scene"));
}

TEST_F(MenuScreensTest, ProfileCloseShowsTheMenuContentAgain) {
    Build();
    menu->OnClick_UserName();
    // The content must be hidden at this point, or seeing it after the close would say nothing
    // about the close.
    ASSERT_FALSE(ContentShown());
    profile->OnClick_Close();
    EXPECT_TRUE(ContentShown());
    EXPECT_FALSE(profile->IsScreenEnabled());
    EXPECT_FALSE(Opened(*profile));
    EXPECT_TRUE(h.log().Contains("Profile Data Disabled OnScreenDisabled"));
}

TEST_F(MenuScreensTest, ProfileNameButtonOpensTheNameEditor) {
    Build();
    menu->OnClick_UserName();
    profile->OnClick_UserName();
    EXPECT_FALSE(profile->IsScreenEnabled());
    EXPECT_TRUE(nameEditor->IsScreenEnabled());
    // The editor starts with the current name in its field, not with an empty one.
    EXPECT_EQ(nameEditor->inp_UserName->text(), "Nova");
}

}  // namespace
}  // namespace menu_testing
