// The sign-in screens over a scripted socket server: the three guest cases (requests sent, keys
// written), the stored-accounts rows and the log-in button, a row click that stores the address
// only once the server accepted it, and the e-mail / one-time password screen: its hints, the
// address check, the reply codes, the password length and the countdown.

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "frontend/SignInTestSupport.h"
#include "online/OnlineTestSupport.h"

namespace {

using namespace game;
using signin_testing::SignInFixture;

// The one avatar number fills both the picture and its background, so a row built from an entry is
// expected to show a matching pair, such as avatar_3 for the picture when 3 is passed.
OrvanLoginEntry Entry(const std::string& id, const std::string& email, int avatar = 0) {
    OrvanLoginEntry e;
    e.orvan_id = id;
    e.email = email;
    e.avatar_id = avatar;
    e.avatarbg_id = avatar;
    return e;
}

// Holds the fixture by value, so each test starts with its own harness, server and managers. SetUp
// leaves scene 1 loaded and one accepted socket, which is the state the sign-in screens are opened
// in.
class SignInScreensTest : public ::testing::Test {
protected:
    // EnterLoading fills f.scene with the screens, and Connected then signs in and opens the
    // socket. Derived fixtures call this first, because their own SetUp reads f.scene and
    // activates a screen.
    void SetUp() override {
        f.EnterLoading();
        f.Connected();
    }
    /// The payloads of the events sent so far, by name.
    std::vector<std::string> Payloads(const std::string& event) {
        // Reads the latest connection alone, so events sent on an earlier socket are not counted.
        // It needs at least one connection to exist, which SetUp provides. The payloads keep the
        // order in which they were sent, and an event that was not sent gives an empty vector.
        std::vector<std::string> out;
        for (const auto& e : f.server.Last().Events())
            if (e.name == event) out.push_back(e.payloadText);
        return out;
    }
    ScreenManager& Screens() { return *ScreenManager::Instance(); }

    SignInFixture f;
};

TEST_F(SignInScreensTest, GuestOnAFreshDeviceSendsNothingAndGoesOn) {
    // A left-over address is planted so that the later HasKey check proves a removal and not
    // merely a key that was never set.
    engine::PlayerPrefs::SetString("emailid", "old@example.com");
    // The spy has to be listening before the click, because the progress value is broadcast while
    // the click is handled and would otherwise be missed.
    online_testing::EventSpy<float> progress(EventVariables::userLoginSuccess);
    Screens().ActivateScreen<Screen_Selectmode>();
    f.scene.selectmode->OnClick_Guest();
    // The whole list is compared, so a further event of any name would fail here as well as a
    // missing one.
    EXPECT_EQ(f.SentEvents(), std::vector<std::string>{"reqUserData"})
        << "the mode screen sends nothing; 0.26 makes the loading screen ask for the details";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("emailid"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoginMode"), 1);
    EXPECT_TRUE(f.holder->isGuestLogin);
    EXPECT_FALSE(f.Shown(f.scene.selectmode));
    // Checks both the value and the number of broadcasts: a second publication of 0.26 would make
    // the list longer and fail.
    EXPECT_EQ(progress.values, std::vector<float>{0.26f});
}

TEST_F(SignInScreensTest, GuestWithRememberedAccountsClearsTheSignInAndSignsInAgain) {
    engine::PlayerPrefs::SetString("emailid", "old@example.com");
    // A remembered account with no current orvan_id selects the path that clears the address on
    // the server, without a log-out before it.
    f.holder->OrvanLoginData.Loginprofile_list = {Entry("ORV-2", "two@example.com")};
    Screens().ActivateScreen<Screen_Selectmode>();
    f.scene.selectmode->OnClick_Guest();
    ASSERT_EQ(Payloads("reqUpdateOrvanData").size(), 1u);
    // Compared as exact text, so the order of the keys matters. The empty email is what tells this
    // request apart from a row click, which signs in with an address.
    EXPECT_EQ(Payloads("reqUpdateOrvanData")[0],
              R"({"sDeviceToken":")" + ServerVariables::deviceIdentifier() + R"(","email":""})");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("emailid")) << "nothing changes before the reply";
    f.server.Last().AckLast({{"success", 1}, {"errormessage", ""}});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("emailid"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoginMode"), 1);
    EXPECT_FALSE(f.manager->isConnected) << "the socket is dropped before the new sign-in";
    // The flag is true after the fresh-device path and false here, since this path goes through a
    // server request and a new sign-in instead of carrying on directly.
    EXPECT_FALSE(f.holder->isGuestLogin);
    EXPECT_FALSE(f.Shown(f.scene.selectmode));
}

TEST_F(SignInScreensTest, GuestWithACurrentAccountLogsOutFirst) {
    // Setting the current orvan_id is enough to put a log-out in front of the update request; the
    // list of remembered accounts stays empty.
    f.holder->OrvanLoginData.orvan_id = "ORV-1";
    Screens().ActivateScreen<Screen_Selectmode>();
    f.scene.selectmode->OnClick_Guest();
    EXPECT_EQ(Payloads("reqOrvanCommonLogoutData").size(), 1u);
    EXPECT_TRUE(Payloads("reqUpdateOrvanData").empty()) << "only after the log-out succeeds";
    // This reply answers the log-out. The update request is sent while the reply is handled, so
    // its count goes from 0 to 1 with no frame stepped in between.
    f.server.Last().AckLast({{"success", 1}});
    EXPECT_EQ(Payloads("reqUpdateOrvanData").size(), 1u);
}

TEST_F(SignInScreensTest, FailedSignInAfterTheModeChoiceShowsRetry) {
    f.holder->OrvanLoginData.Loginprofile_list = {Entry("ORV-2", "two@example.com")};
    Screens().ActivateScreen<Screen_Selectmode>();
    f.scene.selectmode->OnClick_Guest();
    f.server.Last().AckLast({{"success", 1}});
    // The failure comes from a real network attempt, so frames alone are not enough. Each pass
    // steps one frame and sleeps 5 ms, which gives at least 600 x 5 ms = 3 s before giving up, and
    // the loop ends as soon as the pop-up is shown.
    for (int i = 0; i < 600 && !f.Shown(f.scene.popup); ++i) {
        f.h.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Fatal on purpose of order: the label checks below mean nothing if the wait ran out without a
    // pop-up.
    ASSERT_TRUE(f.Shown(f.scene.popup)) << "the REST port is closed: the sign-in fails";
    EXPECT_EQ(f.scene.popup->lbl_msg->text(), "Server Error = 400");
    EXPECT_EQ(f.scene.popup->txt_Button1Text->text(), "Retry");
}

// Here rows is remembered plus one for a current account, while button depends on remembered
// alone: it is shown for fewer than two remembered accounts. Two rows can therefore go with either
// result, as NoneTwo and CurrentOne show.
struct ButtonCase {
    const char* name;
    bool current;
    int remembered;
    int rows;
    bool button;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in a
// failure in place of the raw bytes of the struct. It must stay in the same namespace as the
// struct.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

// The screen fixture already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LogInButtonTest : public SignInScreensTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LogInButtonTest, RowsAndButtonFollowTheAccounts) {
    const ButtonCase& c = GetParam();
    // A reference, so the edits below change the data the screen reads and not a copy.
    OrvanCommonLoginData& data = f.holder->OrvanLoginData;
    if (c.current) {
        data.orvan_id = "ORV-1";
        data.email = "one@example.com";
    }
    for (int i = 0; i < c.remembered; ++i)
        data.Loginprofile_list.push_back(
            Entry("ORV-" + std::to_string(10 + i), "r" + std::to_string(i) + "@example.com"));
    // The accounts are filled in before the screen opens, because the rows are counted straight
    // after the activation with no frame stepped.
    Screens().ActivateScreen<Screen_LoadOrvanProfile>();
    engine::Transform* rows = f.scene.profile->Scroll_Parent.get();
    // Fatal, since GetChild(0) below relies on the first row being there.
    ASSERT_EQ(rows->childCount(), c.rows);
    EXPECT_EQ(f.scene.profile->obj_LoginID->activeSelf(), c.button);
    if (c.current) {
        auto* first = rows->GetChild(0)->gameObject().GetComponent<Item_OrvanIDDetails>();
        EXPECT_EQ(first->tmp_email->VisibleText(), "one@example.com") << "current account first";
    }
}

// The last argument names each instance after its case, for example
// Accounts/LogInButtonTest.RowsAndButtonFollowTheAccounts/NoneTwo. GoogleTest accepts letters,
// digits and underscores in such names, and they must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Accounts, LogInButtonTest,
    ::testing::Values(ButtonCase{"NoneNone", false, 0, 0, true},
                      ButtonCase{"NoneOne", false, 1, 1, true},
                      ButtonCase{"NoneTwo", false, 2, 2, false},
                      ButtonCase{"CurrentNone", true, 0, 1, true},
                      ButtonCase{"CurrentOne", true, 1, 2, true},
                      ButtonCase{"CurrentTwo", true, 2, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInScreensTest, RowsShowServerTextAsWrittenAndDefaultAvatars) {
    // The first identifier looks like a rich-text colour tag. If the label treated it as markup,
    // the visible text would lose the tag and the check below would fail.
    f.holder->OrvanLoginData.Loginprofile_list = {Entry("<color=red>X", "a@b.co", 0),
                                                  Entry("ORV-3", "c@d.co", 3)};
    Screens().ActivateScreen<Screen_LoadOrvanProfile>();
    engine::Transform* rows = f.scene.profile->Scroll_Parent.get();
    auto* first = rows->GetChild(0)->gameObject().GetComponent<Item_OrvanIDDetails>();
    auto* second = rows->GetChild(1)->gameObject().GetComponent<Item_OrvanIDDetails>();
    EXPECT_EQ(first->tmp_orvanId->VisibleText(), "<color=red>X");
    // The expected sprite names come from the avatar table that the fixture gives the data holder,
    // which has entries for 0 and 3.
    EXPECT_EQ(first->img_profilePic->sprite(), "avatar_0");
    EXPECT_EQ(first->img_profilePicBG->sprite(), "avatar_bg_0");
    EXPECT_EQ(second->img_profilePic->sprite(), "avatar_3");
    Screens().DeactivateScreen<Screen_LoadOrvanProfile>();
    // One frame is stepped so that the destruction of the rows has taken effect before they are
    // counted. The container itself stays, so the pointer to it can still be used.
    f.h.Step(1);
    EXPECT_EQ(rows->childCount(), 0) << "rows are destroyed when the screen closes";
}

TEST_F(SignInScreensTest, RowClickStoresTheAddressOnlyOnceTheServerAcceptedIt) {
    f.holder->OrvanLoginData.Loginprofile_list = {Entry("ORV-2", "two@example.com")};
    Screens().ActivateScreen<Screen_LoadOrvanProfile>();
    auto* row = f.scene.profile->Scroll_Parent->GetChild(0)->gameObject()
                    .GetComponent<Item_OrvanIDDetails>();
    // The handler is called directly, as a click would. The same row is used again further down,
    // which works because a refusal leaves the screen and its rows in place.
    row->onclick();
    ASSERT_EQ(Payloads("reqUpdateOrvanData").size(), 1u);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("emailid"));
    // Any reply code other than 1 would do to stand for a refusal; the point is that the address
    // and the screen are left alone, so the user can click again.
    f.server.Last().AckLast({{"success", 7}, {"errormessage", "refused"}});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("emailid")) << "a refused account is not stored";
    EXPECT_TRUE(f.Shown(f.scene.profile));

    row->onclick();
    // The second click sent a request of its own, and this reply answers that one. Acceptance
    // stores the address, sets the mode, drops the socket and closes the screen.
    f.server.Last().AckLast({{"success", 1}});
    EXPECT_EQ(engine::PlayerPrefs::GetString("emailid"), "two@example.com");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoginMode"), 1);
    EXPECT_FALSE(f.manager->isConnected);
    EXPECT_FALSE(f.Shown(f.scene.profile));
}

// ---- The e-mail and one-time password screen.

class OtpScreenTest : public SignInScreensTest {
protected:
    // The base SetUp builds the scene, so the screen can be activated and its pointer taken from
    // f.scene only after that call.
    void SetUp() override {
        SignInScreensTest::SetUp();
        Screens().ActivateScreen<Screen_LoadingLoginOTP>();
        otp = f.scene.otp;
    }
    // Takes the screen from the address step to the password step. The handler is called directly,
    // so the toggle is set first to match what a user has to do. On return the request is
    // answered, and the next AckLast belongs to whatever the test sends next.
    void AcceptAddress() {
        otp->toggleTerms->SetIsOn(true);
        otp->input_Email->SetText("pilot@example.com");
        otp->SubmitEmail();
        f.server.Last().AckLast({{"success", 1}, {"response", "OTP sent"}});
    }
    // An empty result stands for no visible pop-up, which lets the case tables use "" for that.
    // The label is read only while the pop-up is shown, so a text left in a hidden one is not
    // reported.
    std::string PopupMessage() {
        return f.Shown(f.scene.popup) ? f.scene.popup->lbl_msg->text() : "";
    }
    Screen_LoadingLoginOTP* otp = nullptr;
};

TEST_F(OtpScreenTest, FieldsShowHintsNotTextAndTheTermsGateTheSubmit) {
    // The hint has to live in the placeholder label while the text stays empty; otherwise the hint
    // would be submitted as if it had been typed.
    EXPECT_EQ(otp->input_Email->text(), "");
    EXPECT_EQ(otp->input_Email->placeholder->gameObject().GetComponent<engine::Label>()->text(),
              "Enter Email");
    EXPECT_FALSE(otp->btnSubmitEmail->interactable());
    // The caption is dimmed along with the button, from 1 to 0.5 in the red channel. Both values
    // are exact in binary, so comparing floats for equality holds.
    EXPECT_EQ(otp->nextText->color().r, 0.5f);
    otp->toggleTerms->SetIsOn(true);
    EXPECT_TRUE(otp->btnSubmitEmail->interactable());
    EXPECT_EQ(otp->nextText->color().r, 1.f);
    otp->input_Email->SetText("pilot@example.com");
    otp->SubmitEmail();
    f.server.Last().AckLast({{"success", 1}});
    EXPECT_EQ(otp->input_OTP->text(), "");
    EXPECT_EQ(otp->input_OTP->placeholder->gameObject().GetComponent<engine::Label>()->text(),
              "Enter OTP");
    // The screen is closed at the password step with the toggle on, so that reopening it proves
    // that both the step and the toggle are reset.
    Screens().DeactivateScreen<Screen_LoadingLoginOTP>();
    Screens().ActivateScreen<Screen_LoadingLoginOTP>();
    EXPECT_FALSE(otp->toggleTerms->isOn()) << "every opening turns the toggle off again";
    EXPECT_TRUE(otp->obj_Email->activeSelf());
}

// The popup text and sent go together in this table: a case that sends an address expects no
// pop-up, and one that sends nothing expects a message.
struct AddressCase {
    const char* name;
    const char* typed;
    const char* sent;   // nullptr: nothing is sent
    const char* popup;  // "" : none
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class AddressCheckTest : public OtpScreenTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(AddressCheckTest, IsTrimmedAndCheckedBeforeItIsSent) {
    const AddressCase& c = GetParam();
    otp->toggleTerms->SetIsOn(true);
    otp->input_Email->SetText(c.typed);
    otp->SubmitEmail();
    const auto sent = Payloads("reqAddEmail");
    if (c.sent) {
        ASSERT_EQ(sent.size(), 1u);
        // The search text includes both quotes around the value. An address sent with its spaces
        // would put a space next to a quote and not match.
        EXPECT_NE(sent[0].find(std::string("\"email\":\"") + c.sent + "\""), std::string::npos)
            << sent[0];
    } else {
        EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(PopupMessage(), c.popup);
}

// Trimming comes before the checks: three spaces become empty and ask for an address, while text
// that is not empty but has no valid form, such as pilot@example, is called invalid.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressCheckTest,
    ::testing::Values(AddressCase{"Plain", "pilot@example.com", "pilot@example.com", ""},
                      AddressCase{"Spaces", "  pilot@example.com \t", "pilot@example.com", ""},
                      AddressCase{"Empty", "   ", nullptr, "Enter Email ID"},
                      AddressCase{"TheHint", "Enter Email", nullptr, "Invalid Email"},
                      AddressCase{"NoDomainDot", "pilot@example", nullptr, "Invalid Email"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CodeCase {
    const char* name;
    bool password;  // the code answers the password, else the address
    int code;
    const char* popup;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplyCodeTest : public OtpScreenTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ReplyCodeTest, ShowsItsPopUp) {
    const CodeCase& c = GetParam();
    // The reply below goes to the last request, so the password branch first has to get the
    // address accepted. The other branch stops after sending the address, as AcceptAddress would
    // already have answered it with success.
    if (c.password) {
        AcceptAddress();
        otp->input_OTP->SetText("123456");
        otp->SubmitOTP();
    } else {
        otp->toggleTerms->SetIsOn(true);
        otp->input_Email->SetText("pilot@example.com");
        otp->SubmitEmail();
    }
    f.server.Last().AckLast({{"success", c.code}, {"errormessage", "x"}});
    EXPECT_EQ(PopupMessage(), c.popup);
    EXPECT_TRUE(f.Shown(otp)) << "the screen stays at its step";
}

// Address7 shows that a failure code can leave the user without a pop-up. Password11 gives the
// same message as 10 here but none on the main menu's screen.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReplyCodeTest,
    ::testing::Values(CodeCase{"Address9", false, 9, "Invalid Email"},
                      CodeCase{"Address54", false, 54, "Can't add more than 2 Email IDs"},
                      CodeCase{"Address7", false, 7, ""},
                      CodeCase{"Password10", true, 10, "Invalid OTP"},
                      CodeCase{"Password11", true, 11, "Invalid OTP"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LengthCase {
    const char* name;
    const char* otp;
    bool sent;
};

void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << c.name;
}

class PasswordLengthTest : public OtpScreenTest,
                           public ::testing::WithParamInterface<LengthCase> {};

// Seven characters are refused and not cut to six, so both the count of requests and the pop-up
// are checked for lengths on either side of the limit.
TEST_P(PasswordLengthTest, OnlySixCharactersAreSent) {
    const LengthCase& c = GetParam();
    AcceptAddress();
    otp->input_OTP->SetText(c.otp);
    otp->SubmitOTP();
    EXPECT_EQ(Payloads("reqVerifyOtp").size(), c.sent ? 1u : 0u);
    EXPECT_EQ(PopupMessage(), c.sent ? "" : "Incorrect Length");
}

INSTANTIATE_TEST_SUITE_P(Lengths, PasswordLengthTest,
                         ::testing::Values(LengthCase{"Five", "12345", false},
                                           LengthCase{"Six", "123456", true},
                                           LengthCase{"Seven", "1234567", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OtpScreenTest, CountdownRunsFrom0130To0000ThenOffersResend) {
    AcceptAddress();
    // Seeded with the text shown before the first step, so the list includes the starting value
    // and back() is valid in the loop.
    std::vector<std::string> shown = {otp->lbl_OtpTimer->text()};
    // The cap is 95 x 60 = 5700 steps, which is 95 s at 60 frames a second and a little more than
    // the 90 s countdown. It keeps the test from hanging if isOTPSend is never cleared.
    for (int i = 0; i < 95 * 60 && otp->isOTPSend; ++i) {
        f.h.Step(1);
        // A text is added when it differs from the last one, so many frames within one second
        // count once.
        if (otp->lbl_OtpTimer->text() != shown.back()) shown.push_back(otp->lbl_OtpTimer->text());
    }
    // Index 31 is read below, which needs 32 entries; a shorter list ends the test here.
    ASSERT_GE(shown.size(), 32u);
    EXPECT_EQ(shown.front(), "01:30");
    // Entry 0 is 90 s, so entry 31 is 90 - 31 = 59 s. This checks the step across the minute,
    // where 01:00 turns into 00:59.
    EXPECT_EQ(shown[31], "00:59") << "after 31 ticks";
    EXPECT_EQ(shown.back(), "00:00");
    // Counting from 90 down to 0 with both ends gives 91 texts; a skipped or repeated second would
    // change the size.
    EXPECT_EQ(shown.size(), 91u) << "one tick per second";
    EXPECT_TRUE(otp->obj_Resendbtn->activeSelf());
    EXPECT_FALSE(otp->lbl_OtpTimer->gameObject().activeSelf());

    otp->OnResendClick();
    EXPECT_FALSE(otp->obj_CloseBtn->activeSelf()) << "hidden until the resend reply";
    EXPECT_EQ(otp->lbl_OtpTimer->text(), "01:30");
    // One request came from AcceptAddress and one from the resend. The timer is back at its start
    // before the reply, while the close button waits for it.
    EXPECT_EQ(Payloads("reqAddEmail").size(), 2u);
    f.server.Last().AckLast({{"success", 1}});
    EXPECT_TRUE(otp->obj_CloseBtn->activeSelf());
}

TEST_F(OtpScreenTest, AcceptedPasswordStoresTheAccountAndSignsInAgain) {
    AcceptAddress();
    otp->input_OTP->SetText("654321");
    otp->SubmitOTP();
    // The address that gets stored is checked against the one in this reply.
    f.server.Last().AckLast({{"success", 1}, {"email", "pilot@example.com"}, {"orvan_id", "O"}});
    EXPECT_EQ(engine::PlayerPrefs::GetString("emailid"), "pilot@example.com");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LoginMode"), 1);
    EXPECT_FALSE(f.manager->isConnected);
    EXPECT_FALSE(f.Shown(otp));
}

TEST_F(OtpScreenTest, CloseFromThePasswordStepReturnsToTheStoredAccounts) {
    AcceptAddress();
    otp->OnCloseClick();
    EXPECT_FALSE(f.Shown(otp));
    EXPECT_TRUE(f.Shown(f.scene.profile));
    // Reopening after a close from the password step has to show the address panel again, as the
    // same screen object is reused.
    Screens().ActivateScreen<Screen_LoadingLoginOTP>();
    EXPECT_TRUE(otp->obj_Email->activeSelf());
    EXPECT_FALSE(otp->obj_OTP->activeSelf());
}

// ---- The main menu's twin: the same steps, other pop-ups, other endings.

class EmailVerifyTest : public SignInScreensTest {
protected:
    // Same order as in the other screen fixture: the scene first, then the activation and the
    // pointer.
    void SetUp() override {
        SignInScreensTest::SetUp();
        Screens().ActivateScreen<Screen_OrvanEmailVerify>();
        verify = f.scene.verify;
    }
    // This screen has no terms toggle to set. The spaces around the address check that it passes
    // the form check after trimming. A failed ASSERT here leaves this helper alone; the calling
    // test carries on without an accepted address.
    void AcceptAddress() {
        verify->inp_Mail->SetText(" pilot@example.com ");
        verify->SubmitMail();
        ASSERT_EQ(Payloads("reqAddEmail").size(), 1u);
        f.server.Last().AckLast({{"success", 1}});
    }
    std::string PopupMessage() {
        return f.Shown(f.scene.popup) ? f.scene.popup->lbl_msg->text() : "";
    }
    Screen_OrvanEmailVerify* verify = nullptr;
};

// Has the same fields as CodeCase but its own table, since the two screens answer some codes
// differently.
struct TwinCodeCase {
    const char* name;
    bool password;
    int code;
    const char* popup;
};

void PrintTo(const TwinCodeCase& c, std::ostream* os) {
    *os << c.name;
}

class EmailVerifyCodeTest : public EmailVerifyTest,
                            public ::testing::WithParamInterface<TwinCodeCase> {};

TEST_P(EmailVerifyCodeTest, ShowsItsPopUp) {
    const TwinCodeCase& c = GetParam();
    if (c.password) {
        AcceptAddress();
        verify->inp_otp->SetText("123456");
        verify->SubmitOTP();
    } else {
        verify->inp_Mail->SetText("pilot@example.com");
        verify->SubmitMail();
    }
    f.server.Last().AckLast({{"success", c.code}, {"errormessage", "x"}});
    EXPECT_EQ(PopupMessage(), c.popup);
}

// Differs from the other screen's table in Password11, which expects no pop-up here and "Invalid
// OTP" there.
INSTANTIATE_TEST_SUITE_P(
    Codes, EmailVerifyCodeTest,
    ::testing::Values(TwinCodeCase{"Address9", false, 9, "Invalid Email"},
                      TwinCodeCase{"Address54", false, 54, "Can't add more than 2 Email IDs"},
                      TwinCodeCase{"Address7", false, 7, ""},
                      TwinCodeCase{"Password10", true, 10, "Invalid OTP"},
                      TwinCodeCase{"Password11", true, 11, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EmailVerifyTest, WrongLengthShowsTheAttentionPopUpAndSendsNothing) {
    AcceptAddress();
    verify->inp_otp->SetText("12345");
    verify->SubmitOTP();
    EXPECT_TRUE(Payloads("reqVerifyOtp").empty());
    // The title is checked on its own because PopupMessage reports the message alone.
    EXPECT_EQ(f.scene.popup->lbl_title->text(), "Attention");
    EXPECT_EQ(PopupMessage(), "OTP Error");
}

TEST_F(EmailVerifyTest, NewAccountTakesTheIdentifiersAndOpensTheAvatars) {
    // The held avatar is 3 and the reply carries 5, so a later value of 3 proves that the reply's
    // avatar was not copied.
    f.holder->OrvanLoginData.avatar_id = 3;
    AcceptAddress();
    verify->inp_otp->SetText("123456");
    verify->SubmitOTP();
    // With is_existing_ID false the account is stored at once and the avatar choice opens; with
    // true, the next test expects a confirmation first.
    f.server.Last().AckLast({{"success", 1},
                             {"email", "pilot@example.com"},
                             {"user_id", "U-9"},
                             {"orvan_id", "ORV-9"},
                             {"avatar_id", 5},
                             {"is_existing_ID", false}});
    EXPECT_EQ(engine::PlayerPrefs::GetString("emailid"), "pilot@example.com");
    const OrvanCommonLoginData& held = f.holder->OrvanLoginData;
    EXPECT_EQ(held.user_id, "U-9");
    EXPECT_EQ(held.email, "pilot@example.com");
    EXPECT_EQ(held.orvan_id, "ORV-9");
    EXPECT_EQ(held.avatar_id, 3) << "no other field changes";
    EXPECT_TRUE(f.Shown(f.scene.avatars));
    EXPECT_FALSE(f.Shown(verify));
}

TEST_F(EmailVerifyTest, ExistingAccountIsConfirmedBeforeAnythingIsStored) {
    AcceptAddress();
    verify->inp_otp->SetText("123456");
    verify->SubmitOTP();
    // The password is correct, yet the account belongs to someone already registered, so the
    // address must wait for the user's confirmation and a second reply.
    f.server.Last().AckLast(
        {{"success", 1}, {"email", "old@example.com"}, {"is_existing_ID", true}});
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("emailid"));
    ASSERT_TRUE(f.Shown(f.scene.existing));
    // Confirming sends a further request, and the reply that follows answers it. The address then
    // stored is the one from the password reply.
    f.scene.existing->OnOkClick();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("emailid")) << "not before the server accepts it";
    f.server.Last().AckLast({{"success", 1}});
    EXPECT_EQ(engine::PlayerPrefs::GetString("emailid"), "old@example.com");
    EXPECT_FALSE(f.manager->isConnected);
    // The new scene load takes effect over the next frames. SetUp built scene 1 once, so a count
    // of 2 means exactly one reload.
    f.h.Step(2);
    EXPECT_EQ(f.loadingBuilds, 2) << "scene 1 starts over";
}

}  // namespace
