/*
 * Checks how sprites get from SVG files into a library and how a scene is compared with that
 * library. Header parsing is tested alone on text from a table; loading is tested on real files in
 * temporary folders, where the file name without its extension becomes the sprite's name. The
 * scene check needs both sides ready: a loaded library first, then a scene built in a Harness
 * whose images and buttons ask for sprites by name.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "../store/TempDir.h"

using namespace engine;

namespace {

// One row of the header table. The size and border are compared just when ok is true, so rows that
// must fail leave them empty.
struct HeaderCase {
    const char* name;
    const char* svg;
    bool ok;
    glm::vec2 size;
    glm::vec4 border;
};

class SvgHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SvgHeader, ReadsTheDesignSizeAndTheSliceBorder) {
    const HeaderCase& c = GetParam();
    glm::vec2 size;
    glm::vec4 border;
    std::string error;
    ASSERT_EQ(SpriteLibrary::ReadSvgHeader(c.svg, size, border, error), c.ok) << error;
    if (!c.ok) {
        // A refused header must also say why, since callers have nothing else to report.
        EXPECT_FALSE(error.empty());
        return;
    }
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(border, c.border);
}

// A size comes from width and height, with or without "px", or else from the last two viewBox
// numbers: "0 0 200 100" gives 200 by 100. A slice needs four numbers, and opposite borders must
// fit in the sprite: 40 + 40 = 80 is more than 64, so that row is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, SvgHeader,
    ::testing::Values(
        HeaderCase{"WidthAndHeight",
                   R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="64" )"
                   R"(height="32"><rect/></svg>)",
                   true, {64.f, 32.f}, {0.f, 0.f, 0.f, 0.f}},
        HeaderCase{"PixelUnits", R"(<svg width="64px" height="48px"></svg>)", true,
                   {64.f, 48.f}, {0.f, 0.f, 0.f, 0.f}},
        HeaderCase{"ViewBoxOnly", R"(<svg viewBox="0 0 200 100"></svg>)", true, {200.f, 100.f},
                   {0.f, 0.f, 0.f, 0.f}},
        HeaderCase{"SliceBorder",
                   R"(<svg width="96" height="96" data-slice="32 24 32 24"></svg>)", true,
                   {96.f, 96.f}, {32.f, 24.f, 32.f, 24.f}},
        // "stroke-width" must not be taken for "width".
        HeaderCase{"OtherWidthAttributeIgnored",
                   R"(<svg stroke-width="3" viewBox="0 0 10 20"></svg>)", true, {10.f, 20.f},
                   {0.f, 0.f, 0.f, 0.f}},
        HeaderCase{"SliceWiderThanSprite",
                   R"(<svg width="64" height="64" data-slice="40 0 40 0"></svg>)", false, {}, {}},
        HeaderCase{"SliceNotFourNumbers", R"(<svg width="64" height="64" data-slice="8"></svg>)",
                   false, {}, {}},
        HeaderCase{"NoSize", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)", false, {}, {}},
        HeaderCase{"NotSvg", R"(<html></html>)", false, {}, {}}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// The stream is a temporary, destroyed at the end of the statement. That flushes and closes the
// file, so a Load that follows sees the whole text.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(SpriteLibraryTest, LoadsEverySvgOfTheFolderByName) {
    engine::testing::TempDir dir;
    Write(dir.Path() / "heart_full.svg", R"(<svg width="64" height="56"></svg>)");
    Write(dir.Path() / "panel.svg", R"(<svg width="96" height="96" data-slice="32 32 32 32"></svg>)");
    Write(dir.Path() / "notes.txt", "not a sprite");
    SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(dir.Path(), error)) << error;
    EXPECT_EQ(library.sprites().size(), 2u);
    ASSERT_TRUE(library.Contains("heart_full"));
    EXPECT_EQ(library.Find("heart_full")->size, glm::vec2(64.f, 56.f));
    EXPECT_FALSE(library.Find("heart_full")->sliced());
    EXPECT_TRUE(library.Find("panel")->sliced());
    EXPECT_EQ(library.Find("notes"), nullptr);
}

TEST(SpriteLibraryTest, ABadFileFailsTheLoadNamingTheFileAndKeepsTheOldSprites) {
    engine::testing::TempDir good, bad;
    Write(good.Path() / "star.svg", R"(<svg width="8" height="8"></svg>)");
    // There is a width but neither a height nor a viewBox, so no size can be worked out and the
    // whole load fails.
    Write(bad.Path() / "broken.svg", R"(<svg width="8"></svg>)");
    SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(good.Path(), error));
    EXPECT_FALSE(library.Load(bad.Path(), error));
    EXPECT_NE(error.find("broken.svg"), std::string::npos) << error;
    EXPECT_TRUE(library.Contains("star"));
}

TEST(SpriteLibraryTest, CheckSceneNamesTheMissingSpriteTheObjectAndTheScene) {
    engine::testing::TempDir dir;
    Write(dir.Path() / "button.svg", R"(<svg width="8" height="8"></svg>)");
    SpriteLibrary library;
    std::string error;
    ASSERT_TRUE(library.Load(dir.Path(), error));
    engine::testing::Harness h;
    h.BuildScene([] {
        RectTransform& canvas = RectTransform::Create("Canvas");
        RectTransform& ok = RectTransform::Create("btn_ok", canvas);
        ok.gameObject().AddComponent<Image>().SetSprite("button");
        auto& button = ok.gameObject().AddComponent<Button>();
        button.pressedSprite = "button_pressed";
        RectTransform& hidden = RectTransform::Create("img_heart", canvas);
        hidden.gameObject().AddComponent<Image>().SetSprite("heart_full");
        // An inactive object may be shown later in play, so its missing sprite has to be reported
        // as well.
        hidden.gameObject().SetActive(false);
        // A plain colour rectangle names no sprite and needs none.
        RectTransform::Create("img_plain", canvas).gameObject().AddComponent<Image>();
    });
    const std::vector<std::string> problems = library.CheckScene("Gameplay");
    // The order is checked too: the image's missing sprite comes first, although its object was
    // created after the button. The sprite "button" is in the library and gives no problem.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"heart_full\" asked by Canvas/img_heart in scene Gameplay"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("\"button_pressed\" asked by Canvas/btn_ok"), std::string::npos)
        << problems[1];
}

}  // namespace
