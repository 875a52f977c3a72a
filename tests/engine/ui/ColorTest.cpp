#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "engine/ui/Color.h"

using namespace engine;

namespace {

struct ToBytesCase {
    Color color;
    Color32 expected;
};

void PrintTo(const ToBytesCase& c, std::ostream* os) {
    *os << c.color;
}

class ColorToColor32 : public ::testing::TestWithParam<ToBytesCase> {};

TEST_P(ColorToColor32, RoundsAndClampsEachChannel) {
    EXPECT_EQ(GetParam().color.ToColor32(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColorToColor32,
    ::testing::Values(ToBytesCase{Color::white, {255, 255, 255, 255}},
                      ToBytesCase{Color::clear, {0, 0, 0, 0}},
                      ToBytesCase{Color::gray, {128, 128, 128, 255}},  // 127.5 rounds up
                      ToBytesCase{{0.2f, 0.4f, 0.6f, 0.8f}, {51, 102, 153, 204}},
                      ToBytesCase{{-1.f, 2.f, 1.0001f, NAN}, {0, 255, 255, 0}},
                      ToBytesCase{{1.f / 255.f * 0.49f, 1.f / 255.f * 0.51f, 0, 1},
                                  {0, 1, 0, 255}}));

TEST(ColorTest, Color32RoundTripIsExactForEveryByte) {
    for (int v = 0; v < 256; ++v) {
        Color32 c(static_cast<uint8_t>(v), 0, static_cast<uint8_t>(255 - v), 255);
        EXPECT_EQ(Color(c).ToColor32(), c) << v;
    }
}

struct HexCase {
    std::string text;
    std::optional<Color32> expected;
};

void PrintTo(const HexCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\"";
}

class ColorFromHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHex, ParsesTheUsualForms) {
    auto c = Color::FromHex(GetParam().text);
    ASSERT_EQ(c.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (c) {
        EXPECT_EQ(c->ToColor32(), *GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ColorFromHex,
                         ::testing::Values(HexCase{"#FF8000", Color32{255, 128, 0, 255}},
                                           HexCase{"ff8000", Color32{255, 128, 0, 255}},
                                           HexCase{"#ff800080", Color32{255, 128, 0, 128}},
                                           HexCase{"#F80", Color32{255, 136, 0, 255}},
                                           HexCase{"#FF80", std::nullopt},
                                           HexCase{"#GG0000", std::nullopt},
                                           HexCase{"", std::nullopt}, HexCase{"#", std::nullopt}));

TEST(ColorTest, LerpClampsTAndToHexWritesAllFourChannels) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, -1.f), Color::black);
    EXPECT_EQ(Color::Lerp(Color::clear, Color::red, 0.5f), Color(0.5f, 0.f, 0.f, 0.5f));
    EXPECT_EQ(Color(1.f, 0.5f, 0.f, 1.f).ToHex(), "#FF8000FF");
}

}  // namespace
