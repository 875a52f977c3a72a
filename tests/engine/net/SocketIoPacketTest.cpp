/*
 * Checks the conversion between Socket.IO packet texts and their decoded form, without any client
 * or connection. Valid texts are decoded, compared field by field and encoded again, which must
 * give back the same characters. Malformed texts must yield no packet but a reason, and further
 * tests probe the limits on argument count and nesting depth. The event cases go the other way,
 * from a name, payload and optional id to the text that is sent. Texts here begin with the
 * Socket.IO type digit, without the Engine.IO 4 in front.
 */
#include "engine/net/SocketIoPacket.h"

#include "engine/net/JsonText.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

using Type = SocketIoPacketType;
using nlohmann::json;

// A text and the fields it decodes to. An absent id differs from id 0, and absent data differs
// from an empty array, hence the optionals.
struct PacketCase {
    const char* text;
    Type type;
    const char* nsp;
    std::optional<std::uint64_t> id;
    std::optional<json> data;
};

class SocketIoPackets : public ::testing::TestWithParam<PacketCase> {};

TEST_P(SocketIoPackets, DecodeAndEncodeAgree) {
    const PacketCase& c = GetParam();
    std::string error;
    const auto packet = DecodeSocketIoPacket(c.text, &error);
    ASSERT_TRUE(packet) << c.text << ": " << error;
    EXPECT_EQ(packet->type, c.type);
    EXPECT_EQ(packet->nsp, c.nsp);
    EXPECT_EQ(packet->id, c.id);
    EXPECT_EQ(packet->data, c.data);
    EXPECT_EQ(EncodeSocketIoPacket(*packet), c.text);
}

// After the type digit come an optional namespace ended by a comma, an optional id and the JSON:
// "212[...]" is type 2 with id 12, and "2/admin,5[...]" is id 5 in /admin. Keys in the texts are
// in alphabetical order, because the JSON library writes them that way and the texts must match
// exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocketIoPackets,
    ::testing::Values(
        PacketCase{"0", Type::Connect, "/", std::nullopt, std::nullopt},
        PacketCase{"0{\"token\":\"t\"}", Type::Connect, "/", std::nullopt, json{{"token", "t"}}},
        PacketCase{"0{\"pid\":\"p\",\"sid\":\"abc\"}", Type::Connect, "/", std::nullopt,
                   json{{"sid", "abc"}, {"pid", "p"}}},
        PacketCase{"1", Type::Disconnect, "/", std::nullopt, std::nullopt},
        PacketCase{"2[\"hello\"]", Type::Event, "/", std::nullopt, json::array({"hello"})},
        PacketCase{"2[\"hello\",{\"a\":1}]", Type::Event, "/", std::nullopt,
                   json::array({"hello", {{"a", 1}}})},
        PacketCase{"212[\"reqLeaderBoard\",{}]", Type::Event, "/", 12,
                   json::array({"reqLeaderBoard", json::object()})},
        PacketCase{"20[\"a\",1,\"two\"]", Type::Event, "/", 0, json::array({"a", 1, "two"})},
        PacketCase{"2[7,\"x\"]", Type::Event, "/", std::nullopt, json::array({7, "x"})},
        PacketCase{"312[{\"success\":1}]", Type::Ack, "/", 12, json::array({{{"success", 1}}})},
        PacketCase{"30[]", Type::Ack, "/", 0, json::array()},
        PacketCase{"4{\"data\":{\"code\":204},\"message\":\"unauthorized\"}", Type::ConnectError,
                   "/", std::nullopt, json{{"message", "unauthorized"}, {"data", {{"code", 204}}}}},
        PacketCase{"4\"refused\"", Type::ConnectError, "/", std::nullopt, json("refused")},
        PacketCase{"2/admin,[\"a\"]", Type::Event, "/admin", std::nullopt, json::array({"a"})},
        PacketCase{"2/admin,5[\"a\"]", Type::Event, "/admin", 5, json::array({"a"})},
        PacketCase{"0/admin,", Type::Connect, "/admin", std::nullopt, std::nullopt}));

// Texts whose encoding differs from the input but that decode all the same.
TEST(SocketIoPacket, NamespaceWithoutTrailingCommaDecodes) {
    const auto packet = DecodeSocketIoPacket("0/admin");
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->nsp, "/admin");
    EXPECT_FALSE(packet->data);
}

TEST(SocketIoPacket, EscapedTextArrivesAsUtf8) {
    const auto packet = DecodeSocketIoPacket("2[\"\\u00e9t\\u00e9\"]");
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->data, json::array({"\xC3\xA9t\xC3\xA9"}));
}

class SocketIoMalformed : public ::testing::TestWithParam<const char*> {};

TEST_P(SocketIoMalformed, IsRejectedWithAReason) {
    std::string error;
    EXPECT_FALSE(DecodeSocketIoPacket(GetParam(), &error)) << GetParam();
    EXPECT_FALSE(error.empty());
}

// Among the rules: an event needs a name that is not reserved, an ack needs an id and an array,
// and a disconnect takes neither id nor data. Types 5 and 6, the binary packets, are refused. The
// id 1234567890123456 would fit in 64 bits but has too many digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocketIoMalformed,
    ::testing::Values(
        "", "7", "9[]", "x", "-1", "2", "2{}", "2[]", "2\"hello\"", "2[{}]", "2[null]",
        "2[\"connect\"]", "2[\"disconnect\",1]", "2[\"connect_error\"]", "2[\"newListener\"]",
        "2[\"a\"", "2[\"a\"]]", "2[\"a\"] x", "2abc", "3[]", "31{}", "31\"x\"", "1{}", "1[]", "11",
        "0[]", "0\"x\"", "01", "4", "4[]", "4 5", "41\"x\"",
        "51-[\"a\",{\"_placeholder\":true,\"num\":0}]", "61-0[{\"_placeholder\":true,\"num\":0}]",
        "21234567890123456[\"a\"]", "2[\"a\",\"\xff\"]",
        "2[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
        "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"));

TEST(SocketIoPacket, RejectsMoreThanAHundredArguments) {
    // The name plus 100 zeros makes 101 elements, one over the limit. The ack below reaches 101 as
    // well, with 1 + 100 zeros.
    std::string text = "2[\"many\"";
    for (int i = 0; i < 100; ++i) text += ",0";
    EXPECT_FALSE(DecodeSocketIoPacket(text + "]"));
    std::string ack = "30[0";
    for (int i = 0; i < 100; ++i) ack += ",0";
    EXPECT_FALSE(DecodeSocketIoPacket(ack + "]"));
}

// The outer argument array counts as one level. With kMaxJsonDepth - 1 arrays inside it the text
// is exactly at the limit and passes; one more pair of brackets is refused.
TEST(SocketIoPacket, AcceptsNestingUpToTheLimit) {
    const std::string open(kMaxJsonDepth - 1, '['), close(kMaxJsonDepth - 1, ']');
    EXPECT_TRUE(DecodeSocketIoPacket("2[\"deep\"," + open + close + "]"));
    EXPECT_FALSE(DecodeSocketIoPacket("2[\"deep\",[" + open + close + "]]"));
}

TEST(SocketIoPacket, BracketsInsideStringsDoNotCountAsNesting) {
    const std::string brackets(kMaxJsonDepth * 2, '[');
    // The escaped quote in the middle does not end the string. A depth count that took it for the
    // end would see the second run of brackets as nesting.
    EXPECT_TRUE(DecodeSocketIoPacket("2[\"a\",\"" + brackets + "\\\"" + brackets + "\"]"));
}

struct EventCase {
    const char* name;
    json payload;
    std::optional<std::uint64_t> id;
    const char* text;
};

class SocketIoEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(SocketIoEvents, EncodeAsTheServerExpects) {
    const EventCase& c = GetParam();
    EXPECT_EQ(EncodeSocketIoPacket(MakeSocketIoEvent(c.name, c.payload, c.id)), c.text);
}

// A null payload adds no argument, giving only the name. An array payload stays one argument, as
// in ["list",[1,2]], and is not spread over several.
INSTANTIATE_TEST_SUITE_P(
    Cases, SocketIoEvents,
    ::testing::Values(EventCase{"reqLeaderBoard", json::object(), 0, "20[\"reqLeaderBoard\",{}]"},
                      EventCase{"reqSaveScore", json{{"nScore", 1200}}, 17,
                                "217[\"reqSaveScore\",{\"nScore\":1200}]"},
                      EventCase{"ping", nullptr, std::nullopt, "2[\"ping\"]"},
                      EventCase{"say", "a\"b", std::nullopt, "2[\"say\",\"a\\\"b\"]"},
                      EventCase{"list", json::array({1, 2}), 3, "23[\"list\",[1,2]]"}));

// The JSON library throws by default when it writes invalid UTF-8. Here the byte FF must become
// the replacement character, EF BF BD, and the result must be a text that decodes again.
TEST(SocketIoPacket, InvalidUtf8FromTheGameIsReplacedNotThrown) {
    const std::string text =
        EncodeSocketIoPacket(MakeSocketIoEvent("name", json("bad \xff byte"), std::nullopt));
    EXPECT_EQ(text, "2[\"name\",\"bad \xEF\xBF\xBD byte\"]");
    EXPECT_TRUE(DecodeSocketIoPacket(text));
}

}  // namespace
}  // namespace engine::net
