// The user-name editor: the order of its checks on submit (profanity, the same name, an empty
// field), what it sends, how it shows the server's answer, and that the name shown and
// published is the one submitted, and that a late reply changes nothing on screen.

#include "frontend/screens/Screen_UpdateUserName.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/EventVariables.h"
#include "frontend/MenuScreensFixture.h"
#include "online/OnlineTestSupport.h"

namespace menu_testing {
namespace {

using nlohmann::json;

// Opens the name editor from the profile, submits a name and plays the server's answer by hand.
// The order is Open, Submit, Reply; what a test does between the last two, such as retyping the
// field or closing the editor, is how late replies are made. SentNames and PopupMessage turn the
// outgoing requests and the pop-up into plain values, so that "nothing sent" and "nothing shown"
// can be compared too. The results are spread over the editor, the menu label, the user record and
// the published event.
class NameEditorTest : public MenuScreensTest {
protected:
    void Open() {
        menu->OnClick_UserName();
        profile->OnClick_UserName();
        ASSERT_TRUE(nameEditor->IsScreenEnabled());
    }
    void Submit(const std::string& text) {
        nameEditor->inp_UserName->SetText(text);
        nameEditor->OnClick_Submit();
    }
    /// The names sent with "reqUserUpdate".
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        // Other requests are passed over, so the tests see just the name updates, in the order
        // they were sent.
        for (const auto& e : MenuScreensTest::Sent())
            if (e.name == "reqUserUpdate") names.push_back(json::parse(e.payloadText)["sName"]);
        return names;
    }
    // Here "success" stays 1, meaning that the request was handled. The verdict on the name is
    // readyToChange inside "response": 1 accepts it, 0 refuses it.
    static json Answer(int ready, const std::string& name, const std::string& message) {
        return {{"success", 1},
                {"errormessage", ""},
                {"response", {{"sName", name}, {"sMsgShow", message}, {"readyToChange", ready}}}};
    }
    // Looks at whether the pop-up is open before reading its label, so text left in a closed
    // pop-up is not taken for a message.
    std::optional<std::string> PopupMessage() {
        if (!popup->IsScreenEnabled()) return std::nullopt;
        return popup->lbl_msg->text();
    }
};

struct CheckCase {
    const char* name;
    const char* typed;
    /// The name sent, or nullptr when nothing is sent.
    const char* sent;
    /// The pop-up's message, or nullptr for no pop-up.
    const char* message;
    /// What the field holds afterwards.
    const char* field;
};

class NameEditorCheckTest : public NameEditorTest,
                            public ::testing::WithParamInterface<CheckCase> {};

// The profanity check finds a word inside a longer name and puts "Nova" back in the field. The
// same-name check compares case too: "Nova" is refused, while "nova" counts as new and is sent.
const CheckCase kChecks[] = {
    {"ProfaneNameRestoresTheCurrentName", "BigShit", nullptr, "Bad Word Detected!", "Nova"},
    {"SameNameIsRefusedAndKept", "Nova", nullptr,
     "New username cannot be the same as the current username!", "Nova"},
    {"SameNameInAnotherCaseIsSent", "nova", "nova", nullptr, "nova"},
    {"EmptyFieldDoesNothing", "", nullptr, nullptr, ""},
    {"NewNameIsSent", "Vega_7", "Vega_7", nullptr, "Vega_7"},
};

TEST_P(NameEditorCheckTest, ChecksBeforeSending) {
    const CheckCase& c = GetParam();
    Build();
    Open();
    Submit(c.typed);
    if (c.sent) {
        EXPECT_EQ(SentNames(), std::vector<std::string>{c.sent});
    } else {
        EXPECT_TRUE(SentNames().empty());
    }
    if (c.message) {
        // The pop-up must be up with the right message before its title, button and icon are worth
        // checking.
        ASSERT_EQ(PopupMessage(), std::optional<std::string>(c.message));
        EXPECT_EQ(popup->lbl_title->text(), "ERROR");
        EXPECT_EQ(popup->txt_Button1Text->text(), "Change");
        EXPECT_EQ(popup->iconImage->sprite(), "popup_error");
    } else {
        EXPECT_EQ(PopupMessage(), std::nullopt);
    }
    EXPECT_EQ(nameEditor->inp_UserName->text(), c.field);
    // The editor stays open in all cases: a stopped name can be corrected, and a sent one is still
    // waiting for its reply.
    EXPECT_TRUE(nameEditor->IsScreenEnabled());
}

INSTANTIATE_TEST_SUITE_P(Submit, NameEditorCheckTest, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameEditorTest, AcceptedNameReachesTheMenuTheRecordAndThePopup) {
    Build();
    Open();
    // The spy has to exist before the reply is fed, because the name is published while the reply
    // is handled.
    online_testing::EventSpy<std::string> published(game::EventVariables::refreshPlayerName);
    Submit("Vega");
    // The field changes while the request is on its way; the submitted name still counts.
    nameEditor->inp_UserName->SetText("Something else");
    Reply(Answer(1, "Vega", "Username updated"));
    EXPECT_EQ(menu->lbl_UserName->text(), "Vega");
    // A list with a single entry also shows that the name is published once, not once by the
    // editor and again by something else.
    EXPECT_EQ(published.values, std::vector<std::string>{"Vega"});
    EXPECT_EQ(rest->restUserInfo.sName, "Vega");
    EXPECT_EQ(PopupMessage(), std::optional<std::string>("Username updated"));
    EXPECT_EQ(popup->lbl_title->text(), "Successful");
    EXPECT_EQ(popup->txt_Button1Text->text(), "Okay");
    EXPECT_EQ(popup->iconImage->sprite(), "popup_positive");
    // An accepted name leads straight to the menu; the profile beneath the editor's path is not
    // opened again, unlike after a plain close.
    EXPECT_FALSE(nameEditor->IsScreenEnabled());
    EXPECT_FALSE(profile->IsScreenEnabled());
    EXPECT_TRUE(ContentShown());
}

TEST_F(NameEditorTest, RefusedNameRestoresTheCurrentNameAndReturnsToTheMenu) {
    Build();
    Open();
    online_testing::EventSpy<std::string> published(game::EventVariables::refreshPlayerName);
    Submit("Taken");
    Reply(Answer(0, "Nova", "This username is already taken"));
    EXPECT_EQ(nameEditor->inp_UserName->text(), "Nova");
    EXPECT_EQ(PopupMessage(), std::optional<std::string>("This username is already taken"));
    // The title is compared exactly and differs in case from the "ERROR" of the checks made before
    // sending.
    EXPECT_EQ(popup->lbl_title->text(), "Error");
    EXPECT_EQ(popup->iconImage->sprite(), "popup_error");
    // A refusal leaves the player's name as it was, so there is nothing to publish.
    EXPECT_TRUE(published.values.empty());
    EXPECT_EQ(menu->lbl_UserName->text(), "Nova");
    EXPECT_FALSE(nameEditor->IsScreenEnabled());
    EXPECT_TRUE(ContentShown());
}

TEST_F(NameEditorTest, FailedReplyChangesNothing) {
    Build();
    Open();
    Submit("Vega");
    // This reply carries no "response", so the editor has to stop at the success value and not
    // look for a name. It stays open without a message.
    Reply({{"success", 2}, {"errormessage", "bad payload"}});
    EXPECT_TRUE(nameEditor->IsScreenEnabled());
    EXPECT_EQ(PopupMessage(), std::nullopt);
}

TEST_F(NameEditorTest, ReplyAfterTheCloseChangesNothingOnScreen) {
    Build();
    Open();
    online_testing::EventSpy<std::string> published(game::EventVariables::refreshPlayerName);
    Submit("Vega");
    // Closing does not call the request back: its reply still arrives, and just the part that
    // touches the screens is dropped.
    nameEditor->OnClick_Close();
    ASSERT_TRUE(profile->IsScreenEnabled());
    Reply(Answer(1, "Vega", "Username updated"));
    EXPECT_EQ(PopupMessage(), std::nullopt);
    EXPECT_EQ(menu->lbl_UserName->text(), "Nova");
    EXPECT_TRUE(profile->IsScreenEnabled());
    // Handling the reply as usual would show the menu's content while the profile is still open
    // above it.
    EXPECT_FALSE(ContentShown());
    // The server did change the name: the user record follows.
    EXPECT_EQ(published.values, std::vector<std::string>{"Vega"});
}

TEST_F(NameEditorTest, ReplyToAnEarlierOpeningChangesNothingOnScreen) {
    Build();
    Open();
    Submit("Vega");
    nameEditor->OnClick_Close();
    profile->OnClick_UserName();  // open again: a new showing
    // The editor is open when this arrives, so checking that alone would not be enough: the reply
    // belongs to the showing before. If it were taken for the current one, the refusal would raise
    // a pop-up and close the editor under the user.
    Reply(Answer(0, "Nova", "This username is already taken"));
    EXPECT_EQ(PopupMessage(), std::nullopt);
    EXPECT_TRUE(nameEditor->IsScreenEnabled());
}

TEST_F(NameEditorTest, CloseReopensTheProfile) {
    Build();
    Open();
    // A close goes back one step to the profile, while an answer from the server ends at the menu.
    nameEditor->OnClick_Close();
    EXPECT_FALSE(nameEditor->IsScreenEnabled());
    EXPECT_TRUE(profile->IsScreenEnabled());
}

}  // namespace
}  // namespace menu_testing
