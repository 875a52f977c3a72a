/*
 * Types into input fields through the headless UI driver and checks the text, the focus and the
 * order of the callbacks. The main fixture logs the select, value, submit and end events as
 * strings, so a test can compare a whole edit as one list. Tables cover the character limit and
 * the filtering by content type, each case with a harness of its own, and a few tests use a bare
 * InputField without a scene.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/headless/UiDriver.h"
#include "engine/ui/EventSystem.h"
#include "UiTestScene.h"

using namespace engine;
using namespace uitest;

namespace {

class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        h.BuildScene([&] {
            auto& canvas = MakeCanvas();
            field = &MakeInput(canvas, "inp_Mail", 100, 1000, "Enter Email");
            MakeButton(canvas, "btn_Continue", 100, 500);
        });
        // Builds one listener per event that logs "event:text". The returned lambda keeps just the
        // name's pointer, so pass string literals.
        auto record = [this](const char* event) {
            return [this, event](const std::string& text) {
                events.push_back(std::string(event) + ":" + text);
            };
        };
        field->onSelect.AddListener(record("select"));
        field->onValueChanged.AddListener(record("value"));
        field->onSubmit.AddListener(record("submit"));
        field->onEndEdit.AddListener(record("end"));
    }
    Label& placeholder() { return *static_cast<Label*>(field->placeholder.get()); }

    std::vector<std::string> events;  // declared before the harness: listeners outlive it
    engine::testing::Harness h;
    engine::testing::UiDriver ui;
    InputField* field = nullptr;
};

TEST_F(InputFieldTest, PlaceholderShowsWhileEmptyAndNeverBecomesTheText) {
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder().enabled());
    EXPECT_EQ(ui.Text("inp_Mail"), "");

    ASSERT_TRUE(ui.Type("inp_Mail", "a")) << ui.lastError();
    EXPECT_FALSE(placeholder().enabled());
    // The hint is hidden by disabling its label; its wording stays and must not leak into the
    // field's text.
    EXPECT_EQ(placeholder().text(), "Enter Email");
    EXPECT_EQ(field->textComponent->text(), "a");

    EventSystem::Current().KeyDown(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder().enabled());
    // Submitting an empty field hands over the empty text, not the hint.
    ASSERT_TRUE(ui.Submit("inp_Mail")) << ui.lastError();
    // Submitting also ends the edit, so the last two entries are submit and then end, both with
    // empty text.
    EXPECT_EQ(events.back(), "end:");
    EXPECT_EQ(events[events.size() - 2], "submit:");
}

TEST_F(InputFieldTest, TypingSelectsThenReportsEachCharacterAndReturnSubmitsThenEnds) {
    ASSERT_TRUE(ui.Type("inp_Mail", "ab")) << ui.lastError();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ui.SelectedName(), "inp_Mail");
    // The keypad's Enter submits too. Value events carry the whole text so far, not just the new
    // character.
    EventSystem::Current().KeyDown(KeyCode::KeypadEnter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events,
              (std::vector<std::string>{"select:", "value:a", "value:ab", "submit:ab", "end:ab"}));
    // Typing after the edit ended goes nowhere.
    EventSystem::Current().TypeText("c");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, ATapFocusesTheFieldAgainAfterItsEditEnded) {
    ASSERT_TRUE(ui.Submit("inp_Mail")) << ui.lastError();
    EXPECT_EQ(ui.SelectedName(), "inp_Mail");  // still selected, no longer edited
    // The selection doesn't change here, so focus must come back from the tap itself and not from
    // a new select event.
    ASSERT_TRUE(ui.Type("inp_Mail", "z")) << ui.lastError();
    EXPECT_EQ(field->text(), "z");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEditOnce) {
    ASSERT_TRUE(ui.Type("inp_Mail", "x")) << ui.lastError();
    ASSERT_TRUE(ui.Click("btn_Continue")) << ui.lastError();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ui.SelectedName(), "btn_Continue");
    // The button takes the selection and the edit ends without a submit. A second "end:x", one for
    // the lost focus and one for the lost selection, would fail here.
    EXPECT_EQ(events, (std::vector<std::string>{"select:", "value:x", "end:x"}));
}

TEST_F(InputFieldTest, SelectHandlerMayEmptyTheFieldBeforeTyping) {
    // The OTP screens empty a field when it is selected, whatever it showed.
    field->SetTextWithoutNotify("Enter OTP");
    // This works only if select is raised before the first character is added; later, it would
    // wipe what was typed.
    field->onSelect.AddListener([this](const std::string&) { field->SetText(""); });
    ASSERT_TRUE(ui.Type("inp_Mail", "123456")) << ui.lastError();
    EXPECT_EQ(field->text(), "123456");
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEditButDestroyingItDoesNotCallBack) {
    ASSERT_TRUE(ui.Type("inp_Mail", "a")) << ui.lastError();
    field->gameObject().SetActive(false);
    EXPECT_EQ(events.back(), "end:a");
    field->gameObject().SetActive(true);
    ASSERT_TRUE(ui.Type("inp_Mail", "b")) << ui.lastError();
    // Cleared so that anything logged from here on comes from the destruction of a field still
    // being edited.
    events.clear();
    Destroy(field->gameObject());
    // Stepping a frame before the check also catches a callback that would come late.
    h.Step();
    EXPECT_TRUE(events.empty());
}

TEST_F(InputFieldTest, EscapeRestoresTheTextFromBeforeTheEdit) {
    field->SetTextWithoutNotify("old");
    ASSERT_TRUE(ui.Type("inp_Mail", "er")) << ui.lastError();
    // The end event must already carry the restored text, so listeners never take the abandoned
    // edit for a result.
    EventSystem::Current().KeyDown(KeyCode::Escape);
    EXPECT_EQ(field->text(), "old");
    EXPECT_EQ(events.back(), "end:old");
}

TEST_F(InputFieldTest, TypedTextNeverBecomesMarkupInTheLabel) {
    // With rich text on, the label would read the typed tags as markup unless the field guards
    // against it.
    field->textComponent->SetRichText(true);
    ASSERT_TRUE(ui.Type("inp_Mail", "<b>x</b>")) << ui.lastError();
    EXPECT_EQ(field->textComponent->VisibleText(), "<b>x</b>");
}

struct LimitCase {
    int limit;
    std::string typed;
    std::string expected;
    // Characters refused by the limit or dropped as control characters raise no event, so this
    // equals the number accepted.
    int valueEvents;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << "limit " << c.limit << " typing \"" << c.typed << "\"";
}

class InputFieldLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(InputFieldLimit, CountsCodePointsNotBytes) {
    const auto& c = GetParam();
    Screen::Set(1080, 1920);
    engine::testing::Harness h;
    InputField* field = nullptr;
    h.BuildScene([&] { field = &MakeInput(MakeCanvas(), "inp_UserName", 100, 1000); });
    field->SetCharacterLimit(c.limit);
    int valueEvents = 0;
    field->onValueChanged.AddListener([&](const std::string&) { ++valueEvents; });
    engine::testing::UiDriver ui;
    ASSERT_TRUE(ui.Type("inp_UserName", c.typed)) << ui.lastError();
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_EQ(valueEvents, c.valueEvents);
}

// "Zoë" takes four bytes but counts as three, so only the "!" is refused. A limit of 0 means none.
// The last literal is split because "\x01c" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(Table, InputFieldLimit,
                         ::testing::Values(LimitCase{6, "1234567", "123456", 6},
                                           LimitCase{3, "Zoë!", "Zoë", 3},
                                           LimitCase{2, "日本語", "日本", 2},
                                           LimitCase{2, "\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80x",
                                                     "\xF0\x9F\x9A\x80\xF0\x9F\x9A\x80", 2},
                                           LimitCase{0, "no limit at all", "no limit at all", 15},
                                           LimitCase{4,
                                                     "a\tb\x01"
                                                     "c",
                                                     "abc", 3}));

TEST(InputFieldTextTest, SetTextCutsToTheLimitAndALowerLimitCutsTheText) {
    InputField field;
    field.SetCharacterLimit(3);
    field.SetText("日本語です");
    EXPECT_EQ(field.text(), "日本語");
    // A lower limit cuts the present text at once, without waiting for the next SetText.
    field.SetCharacterLimit(1);
    EXPECT_EQ(field.text(), "日");
    field.SetCharacterLimit(0);
    field.SetText("longer text");
    EXPECT_EQ(field.text(), "longer text");
}

struct ContentCase {
    InputField::ContentType type;
    std::string typed;
    std::string expected;
};

void PrintTo(const ContentCase& c, std::ostream* os) {
    *os << static_cast<int>(c.type) << " typing \"" << c.typed << "\"";
}

class InputFieldContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(InputFieldContent, FiltersTypedCharacters) {
    Screen::Set(1080, 1920);
    engine::testing::Harness h;
    InputField* field = nullptr;
    h.BuildScene([&] { field = &MakeInput(MakeCanvas(), "inp", 100, 1000); });
    // Set before typing, since the filter is applied to characters as they come in.
    field->contentType = GetParam().type;
    engine::testing::UiDriver ui;
    ASSERT_TRUE(ui.Type("inp", GetParam().typed)) << ui.lastError();
    EXPECT_EQ(field->text(), GetParam().expected);
}

using CT = InputField::ContentType;
// A minus counts only at the front, so "-12-3a" gives -123. The second dot of "1.2.3" and the
// second @ of the address are dropped, and a name loses its leading and doubled spaces.
INSTANTIATE_TEST_SUITE_P(Table, InputFieldContent,
                         ::testing::Values(ContentCase{CT::Standard, "a b<c>", "a b<c>"},
                                           ContentCase{CT::IntegerNumber, "-12-3a", "-123"},
                                           ContentCase{CT::DecimalNumber, "1.2.3", "1.23"},
                                           ContentCase{CT::Pin, "12ab34", "1234"},
                                           ContentCase{CT::Alphanumeric, "ab_1 2", "ab12"},
                                           ContentCase{CT::Name, " Ann  Lee", "Ann Lee"},
                                           ContentCase{CT::EmailAddress, "a b@c@d.e", "ab@cd.e"}));

TEST(InputFieldTextTest, PasswordsShowStarsButKeepTheText) {
    InputField field;
    field.contentType = InputField::ContentType::Password;
    field.SetText("pässwörd");
    // Eight stars for eight characters, although the two umlauts make the text ten bytes long.
    EXPECT_EQ(field.DisplayText(), "********");
    EXPECT_EQ(field.text(), "pässwörd");
}

}  // namespace
