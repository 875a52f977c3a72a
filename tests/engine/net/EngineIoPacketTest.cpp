/*
 * Checks that Engine.IO text frames decode into a type and data and encode back to the same text,
 * and that the JSON handshake of the open packet is read with strict rules. Valid and invalid
 * inputs sit in tables, so a new case is one more row. Rejected input shows as a result that tests
 * false.
 */
#include "engine/net/EngineIoPacket.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

using Type = EngineIoPacketType;

struct FrameCase {
    const char* frame;
    Type type;
    // What follows the type digit. In "42[\"a\"]" the 4 is the type, and the 2 stays in the data
    // for the layer above.
    const char* data;
};

class EngineIoFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(EngineIoFrames, DecodeAndEncodeAgree) {
    const FrameCase& c = GetParam();
    const auto packet = DecodeEngineIoPacket(c.frame);
    ASSERT_TRUE(packet) << c.frame;
    EXPECT_EQ(packet->type, c.type);
    EXPECT_EQ(packet->data, c.data);
    // Encoding must give back the exact frame, so decoding may not drop or alter anything.
    EXPECT_EQ(EncodeEngineIoPacket(*packet), c.frame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineIoFrames,
    ::testing::Values(FrameCase{"0{\"sid\":\"x\"}", Type::Open, "{\"sid\":\"x\"}"},
                      FrameCase{"1", Type::Close, ""}, FrameCase{"2", Type::Ping, ""},
                      FrameCase{"3", Type::Pong, ""}, FrameCase{"2probe", Type::Ping, "probe"},
                      FrameCase{"42[\"a\"]", Type::Message, "2[\"a\"]"},
                      FrameCase{"5", Type::Upgrade, ""}, FrameCase{"6", Type::Noop, ""}));

class EngineIoBadFrames : public ::testing::TestWithParam<const char*> {};

TEST_P(EngineIoBadFrames, AreRejected) {
    EXPECT_FALSE(DecodeEngineIoPacket(GetParam()));
}

// Types end at 6, so "7" is the first digit refused. "/" is the character just before '0' in ASCII
// and tests the lower bound, and " 2" shows that leading spaces are not skipped.
INSTANTIATE_TEST_SUITE_P(Cases, EngineIoBadFrames,
                         ::testing::Values("", "7", "9", "b", "x42", " 2", "/"));

TEST(EngineIoHandshake, ReadsTheServersOpenPacket) {
    const auto handshake = ParseEngineIoHandshake(
        R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,)"
        R"("pingTimeout":20000,"maxPayload":1000000})");
    ASSERT_TRUE(handshake);
    EXPECT_EQ(handshake->sid, "lv_VI97HAXpY6yYWAAAC");
    EXPECT_EQ(handshake->pingInterval.count(), 25000);
    EXPECT_EQ(handshake->pingTimeout.count(), 20000);
    EXPECT_EQ(handshake->maxPayload, 1000000u);
}

TEST(EngineIoHandshake, CapsAbsurdPingTimes) {
    const auto handshake =
        ParseEngineIoHandshake(R"({"sid":"s","pingInterval":99999999999,"pingTimeout":1})");
    ASSERT_TRUE(handshake);
    // About 1157 days are cut to one day, 86400000 ms, rather than rejected. The missing upgrades
    // and maxPayload do not matter either.
    EXPECT_EQ(handshake->pingInterval.count(), 24 * 60 * 60 * 1000);
}

class EngineIoBadHandshakes : public ::testing::TestWithParam<const char*> {};

TEST_P(EngineIoBadHandshakes, AreRejected) {
    EXPECT_FALSE(ParseEngineIoHandshake(GetParam()));
}

// The sid must be a non-empty string and pingInterval a positive whole number; the quoted "25000"
// is not converted.
INSTANTIATE_TEST_SUITE_P(Cases, EngineIoBadHandshakes,
                         ::testing::Values("", "not json", "[]",
                                           R"({"pingInterval":1,"pingTimeout":1})",
                                           R"({"sid":"","pingInterval":1,"pingTimeout":1})",
                                           R"({"sid":5,"pingInterval":1,"pingTimeout":1})",
                                           R"({"sid":"s","pingTimeout":1})",
                                           R"({"sid":"s","pingInterval":0,"pingTimeout":1})",
                                           R"({"sid":"s","pingInterval":-5,"pingTimeout":1})",
                                           R"({"sid":"s","pingInterval":"25000","pingTimeout":1})",
                                           R"({"sid":"s","pingInterval":2.5,"pingTimeout":1})"));

}  // namespace
}  // namespace engine::net
