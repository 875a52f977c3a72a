// Every record the game reads, under the same table of variations of a good message: keys the
// record does not declare, a missing field nothing reads, a field of another kind that nothing
// reads (tolerated and reported), one that the game reads (refused, naming the field), null, and
// a whole number written as 1, 1.0, 1e0 or "1".

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/messages/GenericSocketResponse.h"
#include "online/messages/GetLeaderBoardDetail.h"
#include "online/messages/GetProfileDetail.h"
#include "online/messages/LeaderboardInfo.h"
#include "online/messages/LoginData.h"
#include "online/messages/MessageReader.h"
#include "online/messages/OrvanCommonLoginData.h"
#include "online/messages/OrvanLoginEntry.h"
#include "online/messages/ProfileUserInfo.h"
#include "online/messages/ScoreDetail.h"
#include "online/messages/ScoreInfo.h"
#include "online/messages/ServerResponse.h"
#include "online/messages/UpdatedLeaderBoardData.h"
#include "online/messages/UserInfo.h"
#include "online/messages/UserInfoResponce.h"
#include "online/messages/UserLevelData.h"
#include "online/messages/UserUpdate.h"
#include "online/messages/UserUpdateResponse.h"

namespace {

using nlohmann::json;

/// Reads a message into one record kind; gives the value of the record's read whole-number
/// field (when it has one).
using Reader = std::function<bool(const json&, game::ReadReport&, std::optional<int>&)>;

// Runs each record type through one set of altered messages and checks what the reader accepts,
// refuses and reports. Records() describes each type by a good message and the fields to spoil,
// and Cases() turns each description into named variations. The parameterised test reads them and
// compares the result with the report. ReaderOf hides the record's type behind a common function,
// which lets records of different types share one table. The distinction tested is between fields
// the game reads, where a wrong kind is an error, and fields it does not, where it is only noted.
template <class R>
Reader ReaderOf(std::function<int(const R&)> readInt) {
    // The accessor is captured by value because the returned function is stored in the table and
    // called long after ReaderOf has returned.
    return [readInt](const json& message, game::ReadReport& report, std::optional<int>& value) {
        // A new record for each call, so a value seen afterwards comes from this message or from
        // the defaults.
        R record;
        const bool ok = game::ReadMessage(message, record, report);
        // Records without a number to check pass a null accessor, and the value then stays empty.
        // Otherwise it is taken even after a failed read.
        if (readInt) value = readInt(record);
        return ok;
    };
}

// One row of the table. An empty path switches off the variations built from it, and the
// replacement value beside it is then not used.
struct RecordKind {
    // Starts the name of each test made from this row, so it must be unique and fit for a
    // GoogleTest name.
    const char* record;
    Reader read;
    /// A good message of this record.
    json good;
    /// A whole-number field that the game reads (JSON pointer), or empty.
    std::string readInt;
    /// A field that the game reads, to be given a value of another kind, and that value.
    std::string readField;
    // Must be of a kind the field cannot accept, as the case made from it expects the read to
    // fail.
    json wrongForReadField;
    /// A field nothing reads, and a value of another kind for it; empty when it has none.
    std::string unusedField;
    // The read must succeed in spite of this value, and the report must list the field as ignored.
    json wrongForUnusedField;
};

// Builds the table. After the good message come the number's path, the read field with its wrong
// value, and the unused field with its wrong value. To add a record, choose the fields by what the
// game reads: putting a field in the wrong column reverses the expected result.
std::vector<RecordKind> Records() {
    // These three messages serve both on their own and inside larger ones, so the same field has
    // two paths: the score is /nScore in the user alone and /oUserInfo/nScore in the reply around
    // it.
    const json user = {{"sUid", "u-1"}, {"sName", "Ann"}, {"nScore", 5}, {"nGold", 3},
                       {"oUserLevelData", {{"nLevel", 1}}}};
    const json row = {{"rank", 1}, {"sName", "Ann"}, {"nHighScore", 9}, {"sUid", "u-1"}};
    const json entry = {{"isOnline", true}, {"avatar_id", 2}, {"cups", 4}, {"email", "a@b.co"}};
    // Shows the contrast within one message: in UserInfoResponce a number for sName is refused,
    // while 0.5 for nGold is tolerated. LoginData, UserLevelData and ScoreInfo have no number to
    // check and pass a null accessor with an empty path.
    return {
        {"ServerResponse", ReaderOf<game::ServerResponse<game::LoginData>>(
                               [](const auto& r) { return r.responseCode; }),
         {{"responseCode", 1}, {"responseMsg", {{"iUserId", "7"}, {"sAuthToken", "t"}}},
          {"responseInfo", "ok"}},
         "/responseCode", "/responseMsg", "text", "/responseInfo", 12},
        {"LoginData", ReaderOf<game::LoginData>(nullptr), {{"iUserId", "7"}, {"sAuthToken", "t"}},
         "", "/iUserId", 7, "", nullptr},
        {"UserInfoResponce",
         ReaderOf<game::UserInfoResponce>([](const auto& r) { return r.oUserInfo.nScore; }),
         {{"success", 1}, {"errormessage", ""}, {"oUserInfo", user}}, "/oUserInfo/nScore",
         "/oUserInfo/sName", 3, "/oUserInfo/nGold", 0.5},
        {"UserInfo", ReaderOf<game::UserInfo>([](const auto& r) { return r.nScore; }), user,
         "/nScore", "/sUid", false, "/oUserLevelData", "one"},
        {"UserLevelData", ReaderOf<game::UserLevelData>(nullptr), {{"nLevel", 1}, {"nMapID", 2}},
         "", "", nullptr, "/nMapID", 2.5},
        {"GetProfileDetail",
         ReaderOf<game::GetProfileDetail>([](const auto& r) { return r.success; }),
         {{"success", 1}, {"oUserInfo", {{"sName", "Ann"}, {"nScore", 1}}}, {"errormessage", ""}},
         "/success", "/oUserInfo", "Ann", "", nullptr},
        {"ProfileUserInfo",
         ReaderOf<game::ProfileUserInfo>([](const auto& r) { return r.nHighScore; }),
         {{"_id", "x"}, {"sName", "Ann"}, {"nHighScore", 1}}, "/nHighScore", "/sName", 1, "",
         nullptr},
        {"OrvanCommonLoginData",
         ReaderOf<game::OrvanCommonLoginData>([](const auto& r) { return r.avatar_id; }),
         {{"success", 1}, {"errormessage", ""}, {"isOnline", true}, {"avatar_id", 2},
          {"cups", 4}, {"orvan_id", "OF-1"}, {"message", "hi"}, {"Loginprofile_list", {entry}}},
         "/avatar_id", "/orvan_id", 11, "/cups", "many"},
        {"OrvanLoginEntry",
         ReaderOf<game::OrvanLoginEntry>([](const auto& r) { return r.avatar_id; }), entry,
         "/avatar_id", "/email", json::array(), "/isOnline", "yes"},
        {"GenericSocketResponse",
         ReaderOf<game::GenericSocketResponse>([](const auto& r) { return r.success; }),
         {{"response", "OTP sent"}, {"success", 1}, {"errormessage", ""}}, "/success",
         "/errormessage", 5, "", nullptr},
        {"GetLeaderBoardDetail",
         ReaderOf<game::GetLeaderBoardDetail>([](const auto& r) { return r.success; }),
         {{"success", 1}, {"leader_board_list", {row}}, {"errormessage", ""}}, "/success",
         "/leader_board_list", json::object(), "", nullptr},
        {"UpdatedLeaderBoardData",
         ReaderOf<game::UpdatedLeaderBoardData>([](const auto& r) { return r.success; }),
         {{"success", 1}, {"leader_board_list", {row}}, {"errormessage", ""}}, "/success",
         "/leader_board_list/0/rank", "1st", "", nullptr},
        {"LeaderboardInfo", ReaderOf<game::LeaderboardInfo>([](const auto& r) { return r.rank; }),
         row, "/rank", "/sUid", 1, "", nullptr},
        {"ScoreDetail", ReaderOf<game::ScoreDetail>([](const auto& r) { return r.success; }),
         {{"success", 1}, {"response", {{"nScore", 5}, {"nHighScore", 9}, {"nCoinEarned", 2}}},
          {"errormessage", ""}},
         "/success", "/errormessage", json::object(), "/response/nCoinEarned", 0.5},
        {"ScoreInfo", ReaderOf<game::ScoreInfo>(nullptr),
         {{"nScore", 5}, {"nHighScore", 9}, {"nCoinEarned", 2}}, "", "", nullptr, "/nCoinEarned",
         0.5},
        {"UserUpdate", ReaderOf<game::UserUpdate>([](const auto& r) { return r.success; }),
         {{"success", 1},
          {"errormessage", ""},
          {"response", {{"sName", "Zed"}, {"sMsgShow", "ok"}, {"readyToChange", 1}}}},
         "/success", "/response/sMsgShow", 1, "", nullptr},
        {"UserUpdateResponse",
         ReaderOf<game::UserUpdateResponse>([](const auto& r) { return r.readyToChange; }),
         {{"sName", "Zed"}, {"sMsgShow", "ok"}, {"readyToChange", 1}}, "/readyToChange",
         "/sName", 4, "", nullptr},
    };
}

// One variation, ready to read, with its expected outcome.
struct ReadCase {
    std::string name;
    // A copy rather than a reference, because the table from Records() is gone by the time the
    // tests run.
    RecordKind kind;
    json message;
    // Also decides where the mentioned field is looked for: in the ignored list if true, in the
    // problem text if false.
    bool readable;
    /// The expected value of the read whole-number field, when checked.
    std::optional<int> value;
    /// Text the problem (unreadable) or the ignored list (readable) must hold, when checked.
    std::string mentions;
};

/// The field's name as the reader reports it: "/a/0/b" -> "a[0].b".
std::string Key(const std::string& pointer) {
    std::string out;
    // Starts after the leading slash. An empty path has no characters, so the loop is skipped and
    // the result is empty.
    size_t at = 1;
    while (at <= pointer.size()) {
        size_t next = pointer.find('/', at);
        if (next == std::string::npos) next = pointer.size();
        const std::string part = pointer.substr(at, next - at);
        // A part made only of digits is taken as a position in a list. For
        // "/leader_board_list/0/rank" the parts give "leader_board_list", then "[0]", then
        // ".rank".
        const bool index = !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
        if (index) out += "[" + part + "]";
        else out += (out.empty() ? "" : ".") + part;
        // Steps over the slash. After the last part this lies beyond the end of the text, which
        // stops the loop.
        at = next + 1;
    }
    return out;
}

// Makes one case for each record, plus two for an unused field, one for a read field and five for
// a number. UserInfoResponce has all of them and gives nine cases; LoginData has only a read field
// and gives two.
std::vector<ReadCase> Cases() {
    std::vector<ReadCase> cases;
    for (const RecordKind& r : Records()) {
        const std::string n = r.record;
        json extra = r.good;
        // The undeclared key holds a nested object, so the reader has to skip a whole structure.
        // With nothing to mention, the case also expects that the key is not listed as ignored.
        extra["zzUndeclared"] = {{"deep", {1, 2}}};
        cases.push_back({n + "_ExtraKey", r, extra, true, std::nullopt, ""});
        if (!r.unusedField.empty()) {
            // Flattening turns the message into pairs of path and simple value, so a field can be
            // removed by its path at whatever depth it lies. Empty lists and objects do not
            // survive this, so good messages that name an unused field should hold none.
            json without = r.good.flatten();
            for (auto it = without.begin(); it != without.end();) {
                // Compares the start of the path, so removing /oUserLevelData also removes
                // /oUserLevelData/nLevel below it. Erasing gives back the next position, which is
                // why the loop header does not advance.
                if (it.key().rfind(r.unusedField, 0) == 0) it = without.erase(it);
                else ++it;
            }
            cases.push_back(
                {n + "_MissingUnusedKey", r, without.unflatten(), true, std::nullopt, ""});
            json wrong = r.good;
            // The path exists in the good message, so this replaces a value and adds no key.
            wrong[json::json_pointer(r.unusedField)] = r.wrongForUnusedField;
            cases.push_back({n + "_WrongKindInUnusedField", r, wrong, true, std::nullopt,
                             Key(r.unusedField)});
        }
        if (!r.readField.empty()) {
            json wrong = r.good;
            wrong[json::json_pointer(r.readField)] = r.wrongForReadField;
            // Only this field is spoiled, so the problem text has to name it.
            cases.push_back({n + "_WrongKindInReadField", r, wrong, false, std::nullopt,
                             Key(r.readField)});
        }
        if (!r.readInt.empty()) {
            const json::json_pointer at(r.readInt);
            json null = r.good;
            null[at] = nullptr;
            // Null must act like an absent key: the read succeeds and the number is 0, whatever
            // the good message held.
            cases.push_back({n + "_NullReadsAsDefault", r, null, true, 0, ""});
            // The texts are parsed rather than written as C++ numbers because the JSON library
            // stores 1 as an integer but 1.0 and 1e0 as floating point. The reader must give 1 for
            // each of them.
            for (const auto& [label, text] :
                 std::vector<std::pair<std::string, std::string>>{
                     {"One", "1"}, {"OnePointZero", "1.0"}, {"OneExponent", "1e0"}}) {
                json number = r.good;
                number[at] = json::parse(text);
                cases.push_back({n + "_Number" + label, r, number, true, 1, ""});
            }
            json quoted = r.good;
            // A number in quotes is text and is not converted, so the read fails and names the
            // field.
            quoted[at] = "1";
            cases.push_back({n + "_NumberAsText", r, quoted, false, std::nullopt, Key(r.readInt)});
        }
    }
    return cases;
}

// GoogleTest finds this by its argument type, so it has to stay in the same namespace as ReadCase.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class TolerantReadingTest : public ::testing::TestWithParam<ReadCase> {};

// Checks the result first, then the number if the case gives one, then the report. A readable case
// that mentions no field must have an empty ignored list, so a stray note also fails the test.
TEST_P(TolerantReadingTest, ReadsWhatTheGameNeedsAndToleratesTheRest) {
    const ReadCase& c = GetParam();
    game::ReadReport report;
    std::optional<int> value;
    const bool ok = c.kind.read(c.message, report, value);
    EXPECT_EQ(ok, c.readable) << c.message.dump() << " -> " << report.problem;
    if (c.value) {
        // Both sides are optional, so a reader that delivered no number fails here as well.
        EXPECT_EQ(value, c.value) << c.message.dump();
    }
    if (!c.mentions.empty()) {
        if (c.readable) {
            // Exactly one entry is expected, since one field was spoiled. The assertion also
            // protects the access to the first entry below.
            ASSERT_EQ(report.ignored.size(), 1u) << c.message.dump();
            // The colon makes the match cover the full field name, and the wording after it is
            // left free.
            EXPECT_EQ(report.ignored[0].rfind(c.mentions + ":", 0), 0u) << report.ignored[0];
        } else {
            EXPECT_EQ(report.problem.rfind(c.mentions + ":", 0), 0u) << report.problem;
        }
    } else if (c.readable) {
        // The first entry is fetched only when the expectation fails, and the list then has one.
        EXPECT_TRUE(report.ignored.empty()) << report.ignored.front();
    }
}

// Cases() runs when the tests are registered, and each case's name becomes the test's name, so two
// equal names would clash.
INSTANTIATE_TEST_SUITE_P(EveryRecord, TolerantReadingTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// An absent field that the game needs is reported without failing the read. The same report serves
// both reads, and the second list holds only "success", so each read must start its list afresh.
// An empty oUserInfo object counts as present.
TEST(TolerantReadingTest, RequiredFieldAbsentIsReported) {
    game::UserInfoResponce reply;
    game::ReadReport report;
    ASSERT_TRUE(game::ReadMessage(json{{"success", 1}}, reply, report));
    EXPECT_EQ(report.missing, std::vector<std::string>{"oUserInfo"});
    ASSERT_TRUE(game::ReadMessage(json{{"oUserInfo", json::object()}}, reply, report));
    EXPECT_EQ(report.missing, std::vector<std::string>{"success"});
}

}  // namespace
