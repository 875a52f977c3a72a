// Reading server replies into the message records: absent and extra keys, wrong kinds, ranges.

#include "online/messages/MessageReader.h"

#include <gtest/gtest.h>

#include <string>

#include "online/messages/GenericSocketResponse.h"
#include "online/messages/GetLeaderBoardDetail.h"
#include "online/messages/LoginData.h"
#include "online/messages/OrvanCommonLoginData.h"
#include "online/messages/ServerResponse.h"
#include "online/messages/UserInfoResponce.h"

namespace {

using game::ReadMessage;

// Checks how ReadMessage turns reply text into records. A readable reply returns true and fills
// the record, with defaults for absent or null keys and unknown keys dropped. A reply with a field
// of the wrong kind or out of range returns false, names the problem and leaves the whole record
// at its defaults, so half-read data cannot pass for a success. A table of short replies covers
// the simplest record, and the tests after it cover nested records, lists and the REST envelope.
struct ReplyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // that GoogleTest accepts in names.
    const char* name;
    const char* text;
    // Stands for two expectations: the value ReadMessage returns, and whether the problem text
    // stays empty.
    bool readable;
    // The code expected after reading. It is 0 in each unreadable case, even where the text itself
    // says 1.
    int success;
    const char* errormessage;
};

// Keeps no state of its own; each case builds its record in the test body.
class GenericReplyTest : public ::testing::TestWithParam<ReplyCase> {};

// Starts from a record that already holds a code, so a read that fails without resetting the
// record would leave 77 behind, which no case expects.
TEST_P(GenericReplyTest, ReadsOrFallsBackToDefaults) {
    const ReplyCase& c = GetParam();
    game::GenericSocketResponse reply;
    reply.success = 77;  // overwritten in every case
    std::string problem;
    EXPECT_EQ(ReadMessage(std::string_view(c.text), reply, &problem), c.readable) << problem;
    EXPECT_EQ(reply.success, c.success);
    EXPECT_EQ(reply.errormessage, c.errormessage);
    // Ties the two results together: a refusal must give a reason, and a successful read must give
    // none.
    EXPECT_EQ(problem.empty(), c.readable);
}

// The range cases are chosen for what a cut to 32 bits would do: 4294967297 would turn into 1 and
// look like a success, and -2147483649 is one below the smallest int. 1.0 is accepted as a whole
// number while 1.5, text and true are refused. The response key may hold text, an object, a number
// or null without harm. In ErrorMessageAsNumber the code is good and comes first, yet it must
// still read as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenericReplyTest,
    ::testing::Values(
        ReplyCase{"Success", R"({"response":"OTP sent","success":1,"errormessage":""})", true, 1,
                  ""},
        ReplyCase{"MissingSuccessReadsZero", R"({"errormessage":"x"})", true, 0, "x"},
        ReplyCase{"MissingErrorMessageReadsEmpty", R"({"success":9})", true, 9, ""},
        ReplyCase{"UndeclaredKeysIgnored", R"({"success":1,"extra":{"deep":[1,2]},"n":5})", true, 1,
                  ""},
        ReplyCase{"NullCountsAsAbsent", R"({"success":2,"errormessage":null})", true, 2, ""},
        ReplyCase{"ResponseObject", R"({"response":{"name":"a"},"success":1})", true, 1, ""},
        ReplyCase{"ResponseNumber", R"({"response":12,"success":1})", true, 1, ""},
        ReplyCase{"ResponseNull", R"({"response":null,"success":1})", true, 1, ""},
        ReplyCase{"IntegralFloatCounts", R"({"success":1.0})", true, 1, ""},
        ReplyCase{"NegativeCode", R"({"success":-3,"errormessage":"neg"})", true, -3, "neg"},
        ReplyCase{"NotJson", "<html>502 Bad Gateway</html>", false, 0, ""},
        ReplyCase{"EmptyText", "", false, 0, ""},
        ReplyCase{"NotAnObject", R"([1,2,3])", false, 0, ""},
        ReplyCase{"SuccessAsText", R"({"success":"1","errormessage":"x"})", false, 0, ""},
        ReplyCase{"SuccessAsBool", R"({"success":true})", false, 0, ""},
        ReplyCase{"SuccessFraction", R"({"success":1.5})", false, 0, ""},
        ReplyCase{"SuccessTooLarge", R"({"success":4294967297})", false, 0, ""},
        ReplyCase{"SuccessTooSmall", R"({"success":-2147483649})", false, 0, ""},
        ReplyCase{"ErrorMessageAsNumber", R"({"success":1,"errormessage":5})", false, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The score is text inside the nested record, while the outer code and the name are fine. One bad
// field deep down must undo both of them.
TEST(MessageReaderTest, NestedRecordOfWrongKindMakesTheWholeReplyDefault) {
    game::UserInfoResponce reply;
    std::string problem;
    EXPECT_FALSE(
        ReadMessage(std::string_view(R"({"success":1,"oUserInfo":{"sName":"Ann","nScore":"12"}})"),
                    reply, &problem));
    EXPECT_EQ(reply.success, 0) << "a reply that cannot be read must take the failure path";
    EXPECT_EQ(reply.oUserInfo.sName, "");
    // The problem gives the path from the outer record, joined with dots, so a log line points to
    // the exact field.
    EXPECT_EQ(problem, "oUserInfo.nScore: expected a whole number");
}

// Gives neighbouring fields different values, so that a key read into the wrong member shows up.
// The last key in the text is one the record does not declare, and it must not stop the read.
TEST(MessageReaderTest, UserInfoReadsEveryDeclaredKeyAndDropsUnknownOnes) {
    const char* text = R"({"success":1,"errormessage":"","oUserInfo":{
        "_id":"u1","sUid":"uid-1","sDeviceToken":"dev","sEmail":"a@b.co","sOrvanId":"OF1",
        "sName":"Ann","nAvatarId":3,"nAvatarBg":4,
        "oUserLevelData":{"nLevel":2,"nMapID":5,"nCurrentStar":6},"nMaxLevel":7,
        "nScore":100,"nHighScore":900,"nDistance":5600,"nEnergy":1,"nGems":2,"nGold":3,
        "bMaintainanceOn":true,"sIosAppMajorVersion":"a","sAndroidAppMajorVersion":"b",
        "sIosAppMinorVersion":"c","sAndroidAppMinorVersion":"d","bAndroidUpdate":true,
        "bIosUpdate":false,"sAndroidUpdateUrl":"e","sIosUpdateUrl":"f","sDeletionLink":"g",
        "sNewServerField":"ignored"}})";
    game::UserInfoResponce reply;
    // The problem argument is optional and is left out here. The assertion ends the test if the
    // read fails, since the fields would then hold only defaults.
    ASSERT_TRUE(ReadMessage(std::string_view(text), reply));
    const game::UserInfo& u = reply.oUserInfo;
    EXPECT_EQ(u._id, "u1");
    EXPECT_EQ(u.sUid, "uid-1");
    EXPECT_EQ(u.sDeviceToken, "dev");
    EXPECT_EQ(u.sEmail, "a@b.co");
    EXPECT_EQ(u.sOrvanId, "OF1");
    EXPECT_EQ(u.sName, "Ann");
    EXPECT_EQ(u.nAvatarId, 3);
    EXPECT_EQ(u.nAvatarBg, 4);
    EXPECT_EQ(u.oUserLevelData.nLevel, 2);
    EXPECT_EQ(u.oUserLevelData.nMapID, 5);
    EXPECT_EQ(u.oUserLevelData.nCurrentStar, 6);
    EXPECT_EQ(u.nMaxLevel, 7);
    EXPECT_EQ(u.nScore, 100);
    EXPECT_EQ(u.nHighScore, 900);
    EXPECT_EQ(u.nDistance, 5600);
    EXPECT_EQ(u.nEnergy + u.nGems + u.nGold, 6);
    EXPECT_TRUE(u.bMaintainanceOn);
    // Each text is a single different letter, so joining them checks the four fields at once: two
    // swapped fields would change the order of the letters.
    EXPECT_EQ(u.sIosAppMajorVersion + u.sAndroidAppMajorVersion + u.sIosAppMinorVersion +
                  u.sAndroidAppMinorVersion,
              "abcd");
    EXPECT_TRUE(u.bAndroidUpdate);
    EXPECT_FALSE(u.bIosUpdate);
    EXPECT_EQ(u.sAndroidUpdateUrl + u.sIosUpdateUrl + u.sDeletionLink, "efg");
}

// The reply and the rows of its list use the same key names. The values differ, such as avatar 2
// outside and 4 in the second row, so a row filled from the outer object would be noticed.
TEST(MessageReaderTest, SignInDataWithItsAccountList) {
    const char* text = R"({"success":1,"errormessage":"","isOnline":true,"avatar_id":2,
        "avatarbg_id":1,"cups":0,"user_id":"u9","email":"x@y.z","orvan_id":"OF-9","message":"",
        "is_name_editable":true,"is_existing_ID":false,"Loginprofile_list":[
        {"isOnline":false,"avatar_id":1,"avatarbg_id":0,"cups":0,"user_id":"u1","email":"p@q.r",
         "orvan_id":"OF-1"},
        {"isOnline":true,"avatar_id":4,"avatarbg_id":4,"cups":3,"user_id":"u2","email":"s@t.u",
         "orvan_id":"OF-2"}]})";
    game::OrvanCommonLoginData data;
    ASSERT_TRUE(ReadMessage(std::string_view(text), data));
    EXPECT_EQ(data.orvan_id, "OF-9");
    EXPECT_TRUE(data.is_name_editable);
    // Must end the test on a wrong size, because the lines below index both rows.
    ASSERT_EQ(data.Loginprofile_list.size(), 2u);
    EXPECT_EQ(data.Loginprofile_list[0].orvan_id, "OF-1");
    EXPECT_EQ(data.Loginprofile_list[1].avatar_id, 4);
    EXPECT_EQ(data.Loginprofile_list[1].cups, 3);
    EXPECT_TRUE(data.Loginprofile_list[1].isOnline);
}

// The first row is readable and the second is a bare number. The list is not shortened to its good
// rows: the whole reply falls back to defaults, and the empty list below shows that the first row
// went too.
TEST(MessageReaderTest, ListRowThatIsNotAnObjectMakesTheReplyDefault) {
    game::GetLeaderBoardDetail detail;
    std::string problem;
    EXPECT_FALSE(ReadMessage(
        std::string_view(R"({"success":1,"leader_board_list":[{"rank":1},7]})"), detail, &problem));
    EXPECT_EQ(detail.success, 0);
    EXPECT_TRUE(detail.leader_board_list.empty());
    // Positions in the problem text count from zero, so the second row is reported as 1.
    EXPECT_EQ(problem, "leader_board_list[1]: expected an object");
}

// A single row given as an object in place of the list is not taken as a list of one; the reply is
// refused.
TEST(MessageReaderTest, ListOfWrongKindMakesTheReplyDefault) {
    game::GetLeaderBoardDetail detail;
    EXPECT_FALSE(
        ReadMessage(std::string_view(R"({"success":1,"leader_board_list":{"rank":1}})"), detail));
    EXPECT_EQ(detail.success, 0);
}

// The envelope is a template over its payload, so this covers both the outer keys and the record
// nested under responseMsg.
TEST(MessageReaderTest, RestEnvelopeWithItsPayload) {
    game::ServerResponse<game::LoginData> response;
    ASSERT_TRUE(ReadMessage(
        std::string_view(
            R"({"responseCode":1,"responseMsg":{"iUserId":"42","sAuthToken":"tok"},"responseInfo":"ok"})"),
        response));
    EXPECT_EQ(response.responseCode, 1);
    EXPECT_EQ(response.responseMsg.iUserId, "42");
    EXPECT_EQ(response.responseMsg.sAuthToken, "tok");

    // Reads into the same object that the first read filled. The identifier is now a number, so
    // the read fails and must clear the earlier values as well as drop the new ones.
    EXPECT_FALSE(ReadMessage(
        std::string_view(R"({"responseCode":1,"responseMsg":{"iUserId":42,"sAuthToken":"t"}})"),
        response))
        << "a numeric user identifier is of the wrong kind";
    EXPECT_EQ(response.responseCode, 0);
    // Empty means that neither the token of the first reply nor the readable one of the second has
    // stayed in the record.
    EXPECT_EQ(response.responseMsg.sAuthToken, "");
}

}  // namespace
