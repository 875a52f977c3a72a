// The tutorial's texts and times as data: the shipped file loads, and every kind of bad value is
// refused with a message naming the file and the field.

#include "content/hud/TutorialData.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/hud/HudContent.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"
#include "engine/util/Log.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTestSupport.h"

namespace game::content {
namespace {

using nlohmann::json;
using tutorialtest::StepsDocument;

// Checks the tutorial data at three levels: the shipped file through Load, edited documents
// through Parse, and a bad file through the scene builder. Most tests begin with the valid
// document StepsDocument makes from these nine times, one step per time, and change their own copy
// of it. The copy is dumped to text before parsing, so the whole path from text to steps is
// covered. A refusal shows as an empty result plus a message in the error string, which the
// builder must turn into an error in the log.
const std::vector<float> kNine(9, 1.f);

TEST(TutorialData, ShippedFileHasATextAndATimeForEveryStep) {
    std::string error;
    const auto data = TutorialData::Load(error);
    // Stops here on failure, since the lines below dereference the result.
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->steps.size(), TutorialData::kStepCount);
    for (const auto& step : data->steps) {
        EXPECT_FALSE(step.name.empty());
        ASSERT_TRUE(step.tutorialMessage) << step.name;
        EXPECT_FALSE(step.tutorialMessage->empty()) << step.name;
        // Stricter than the parser, whose range starts at 0: a shipped step with no time would
        // pass parsing but fail here.
        EXPECT_GT(step.displayTime, 0.f) << step.name;
    }
}

// A missing message and a null one must both end as no message, while untouched step 0 keeps its
// own. Step 3 gives its position as whole numbers, which must load as floats.
TEST(TutorialData, OptionalFieldsMayBeLeftOut) {
    json doc = StepsDocument(kNine);
    doc["steps"][1].erase("tutorialMessage");
    doc["steps"][2]["tutorialMessage"] = nullptr;
    doc["steps"][3]["displayPosition"] = json::array({540, 1400});
    std::string error;
    const auto data = TutorialData::Parse(doc.dump(), "tutorial.json", error);
    ASSERT_TRUE(data) << error;
    // Comparing the optional itself is fine when it is empty: it is then unequal and the test
    // fails without a dereference.
    EXPECT_EQ(data->steps[0].tutorialMessage, "message 0");
    EXPECT_FALSE(data->steps[1].tutorialMessage);
    EXPECT_FALSE(data->steps[2].tutorialMessage);
    ASSERT_TRUE(data->steps[3].displayPosition);
    EXPECT_FLOAT_EQ(data->steps[3].displayPosition->y, 1400.f);
    EXPECT_FALSE(data->steps[0].displayPosition);
}

struct BadCase {
    const char* name;
    // Edits a valid document in place, to break one thing in it.
    std::function<void(json&)> change;
    // The complete expected error, compared for equality, so any change of wording in the parser
    // must be made here too.
    const char* message;
};

class TutorialDataBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(TutorialDataBad, IsRefusedNamingFileAndField) {
    json doc = StepsDocument(kNine);
    GetParam().change(doc);
    std::string error;
    // The file name is passed only as the label that opens the message; the content comes from the
    // dumped text.
    EXPECT_FALSE(TutorialData::Parse(doc.dump(), "tutorial.json", error));
    EXPECT_EQ(error, GetParam().message);
}

// Each row holds a single fault, so its message does not depend on the order in which the parser
// checks fields. Wrong type and wrong range are separate cases: displayTime "3" is refused as a
// string, -1 as a number outside 0 to 600. Row names become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TutorialDataBad,
    ::testing::Values(
        BadCase{"NoSteps", [](json& d) { d.erase("steps"); }, "tutorial.json: steps: missing"},
        BadCase{"StepsNotAList", [](json& d) { d["steps"] = 3; },
                "tutorial.json: steps: expected a list, found a number"},
        BadCase{"EightSteps", [](json& d) { d["steps"].erase(8); },
                "tutorial.json: steps: expected 9 entries (one per tutorial step), found 8"},
        BadCase{"UnknownTopField", [](json& d) { d["speed"] = 1; },
                "tutorial.json: speed: unknown field"},
        BadCase{"StepNotAnObject", [](json& d) { d["steps"][4] = "Roll"; },
                "tutorial.json: steps[4]: expected an object, found a string"},
        BadCase{"NameMissing", [](json& d) { d["steps"][4].erase("name"); },
                "tutorial.json: steps[4].name: missing"},
        BadCase{"NameEmpty", [](json& d) { d["steps"][4]["name"] = ""; },
                "tutorial.json: steps[4].name: expected a non-empty string, found an empty "
                "string"},
        BadCase{"MessageNotText", [](json& d) { d["steps"][0]["tutorialMessage"] = 5; },
                "tutorial.json: steps[0].tutorialMessage: expected a string or null, found a "
                "number"},
        BadCase{"TimeMissing", [](json& d) { d["steps"][2].erase("displayTime"); },
                "tutorial.json: steps[2].displayTime: missing"},
        BadCase{"TimeNegative", [](json& d) { d["steps"][2]["displayTime"] = -1; },
                "tutorial.json: steps[2].displayTime: expected a number from 0 to 600, found "
                "-1"},
        BadCase{"TimeText", [](json& d) { d["steps"][2]["displayTime"] = "3"; },
                "tutorial.json: steps[2].displayTime: expected a number, found a string"},
        BadCase{"UnknownStepField", [](json& d) { d["steps"][1]["colour"] = "red"; },
                "tutorial.json: steps[1].colour: unknown field"},
        BadCase{"PositionOneNumber",
                [](json& d) { d["steps"][3]["displayPosition"] = json::array({5}); },
                "tutorial.json: steps[3].displayPosition: expected a list of two numbers [x, "
                "y], found a list of 1"},
        BadCase{"PositionOffCanvas",
                [](json& d) {
                    // Only x is out of range (2000 against 1080), so the message must point at
                    // index 0 and not at the whole list.
                    d["steps"][3]["displayPosition"] = json::array({2000, 10});
                },
                "tutorial.json: steps[3].displayPosition[0]: expected a number from 0 to "
                "1080, found 2000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text breaks off inside the list, so there is no field to name. The failure must come back
// through the error string: an exception leaving Parse would fail the test.
TEST(TutorialData, NotJson) {
    std::string error;
    EXPECT_FALSE(TutorialData::Parse("{\"steps\": [", "tutorial.json", error));
    EXPECT_EQ(error, "tutorial.json: not valid JSON");
}

TEST(TutorialData, BadFileBuildsNothingAndLogsTheField) {
    engine::testing::Harness h;
    json doc = StepsDocument(kNine);
    doc["steps"][6]["displayTime"] = -2;
    // Must outlive the build below, because its destructor deletes the file.
    tutorialtest::TutorialFolder folder(doc);
    // Starts as true so that the false expected below can only come from the builder's own result.
    bool built = true;
    h.BuildScene([&] { built = BuildHudAndTutorial(folder.path()); });
    EXPECT_FALSE(built);
    // Looks for the file and field only, leaving the rest of the log line free.
    EXPECT_TRUE(h.log().Contains("tutorial.json: steps[6].displayTime", engine::log::Level::Error));
    // Passing true includes inactive objects, so a manager that was created but left switched off
    // would be found as well.
    EXPECT_EQ(engine::FindObjectOfType<TutorialManager>(true), nullptr);
}

}  // namespace
}  // namespace game::content
