/*
 * Drives the log from its writing functions to a CaptureSink and checks what arrives: the redacted
 * text, the level and the number of lines. The console switch, the minimum level and the
 * registered secrets are shared by all tests in the process, so a test that changes one puts it
 * back. Lines are written with the console off, which leaves a live sink as their receiver. The
 * last test turns to the event broadcaster and checks that listeners do not pass from one harness
 * to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/EventSpy.h"
#include "engine/headless/Harness.h"
#include "engine/util/Log.h"

namespace {

// Each case names a text that must be gone and one that must survive, so a redactor that blanked
// the whole line would fail too.
struct RedactCase {
    const char* name;
    const char* line;
    const char* mustNotContain;
    const char* mustContain;
};

// Secrets registered in a test body would go on masking text in later tests, so they are dropped
// here, even after a failed ASSERT.
class LogRedactionTest : public ::testing::TestWithParam<RedactCase> {
protected:
    void TearDown() override { engine::log::ClearSecrets(); }
};

TEST_P(LogRedactionTest, SecretsNeverReachTheLog) {
    const RedactCase& c = GetParam();
    // The secret must be known before the line is written. It matters to the RegisteredSecret
    // case, where no key or address gives the value away.
    engine::log::AddSecret("d3adbeef-0000-4000-8000-feedfacecafe");
    engine::log::CaptureSink sink;
    engine::log::SetConsoleEnabled(false);
    engine::log::Info(c.line);
    // The console comes back on before the checks, because a failing ASSERT returns at once and
    // would leave it off for later tests.
    engine::log::SetConsoleEnabled(true);
    ASSERT_EQ(sink.Entries().size(), 1u);
    const std::string out = sink.Entries()[0].message;
    EXPECT_EQ(out.find(c.mustNotContain), std::string::npos) << out;
    EXPECT_NE(out.find(c.mustContain), std::string::npos) << out;
}

// CaseInsensitiveKey also covers plain text: the key is in lower case, without quotes, and
// followed by a colon and a space.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogRedactionTest,
    ::testing::Values(
        RedactCase{"JsonToken", R"(reply {"iUserId":"42","sAuthToken":"tok-123456"})",
                   "tok-123456", R"("iUserId":"42")"},
        RedactCase{"FormToken", "form sEmail=a%40b.com&sDeviceToken=abcdef123",
                   "abcdef123", "sDeviceToken=***"},
        RedactCase{"QueryToken", "ws://h/socket.io/?iUserId=7&sAuthToken=zzz999&EIO=4",
                   "zzz999", "EIO=4"},
        RedactCase{"Otp", R"(emit reqVerifyOtp {"Otp":"A1B2C3"})", "A1B2C3", "reqVerifyOtp"},
        RedactCase{"Email", "signed in as jane.doe@example.com today", "jane.doe@example.com",
                   "j***@example.com"},
        RedactCase{"EncodedEmail", "sEmail=jane%40example.com", "jane%40example.com", "sEmail="},
        RedactCase{"RegisteredSecret", "device d3adbeef-0000-4000-8000-feedfacecafe ready",
                   "d3adbeef-0000", "device *** ready"},
        RedactCase{"CaseInsensitiveKey", "sauthtoken: qwerty77", "qwerty77", "***"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogTest, ACaptureWithALevelKeepsOnlyThatLevelAndAboveAndLinesForNobodyAreNotWritten) {
    engine::log::CaptureSink sink;
    // The sink's own level decides here: with the console off, the debug line has no receiver,
    // while "scene 4" at Info is just high enough.
    sink.SetMinLevel(engine::log::Level::Info);
    engine::log::SetConsoleEnabled(false);
    engine::log::Debug("per-frame detail");
    engine::log::Info("scene 4");
    // Nothing would show a debug line now, so a caller can skip building it.
    const bool debugWanted = engine::log::WouldWrite(engine::log::Level::Debug);
    // WouldWrite had to be asked before this line, since with the console on the answer would also
    // depend on the console's level.
    engine::log::SetConsoleEnabled(true);
    EXPECT_FALSE(sink.Contains("per-frame detail"));
    EXPECT_TRUE(sink.Contains("scene 4"));
    EXPECT_FALSE(debugWanted);
}

TEST(LogTest, CaptureSeesLinesBelowTheConsoleLevel) {
    // A sink without a minimum level takes lines of any level, Debug included.
    engine::log::CaptureSink sink;
    engine::log::SetConsoleEnabled(false);
    engine::log::Debug("quiet detail");
    engine::log::Error("loud problem");
    engine::log::SetConsoleEnabled(true);
    EXPECT_TRUE(sink.Contains("quiet detail"));
    EXPECT_TRUE(sink.Contains("loud problem", engine::log::Level::Error));
    // The optional level narrows the search: the text was captured, but as Debug, so asking for it
    // at Warning finds nothing.
    EXPECT_FALSE(sink.Contains("quiet detail", engine::log::Level::Warning));
    EXPECT_EQ(sink.Count(engine::log::Level::Error), 1u);
}

TEST(LogTest, LevelsAreNamedInAnyCaseAndNothingElseIsALevel) {
    using engine::log::Level;
    using engine::log::ParseLevel;
    EXPECT_EQ(ParseLevel("debug"), Level::Debug);
    EXPECT_EQ(ParseLevel("Info"), Level::Info);
    EXPECT_EQ(ParseLevel("WARNING"), Level::Warning);
    EXPECT_EQ(ParseLevel("error"), Level::Error);
    // Near misses are refused rather than guessed: a short form, a plural, a leading space, a
    // digit and the empty string give an empty optional.
    for (const char* odd : {"", "warn", "errors", "loud", " info", "3"})
        EXPECT_FALSE(ParseLevel(odd).has_value()) << odd;
}

TEST(LogTest, ALineBelowTheLevelReachesNoConsoleButStillACapture) {
    using engine::log::Level;
    // The level is saved and restored at the end. The checks between are EXPECTs, which carry on
    // after a failure, so the restore is reached.
    const Level before = engine::log::MinLevel();
    engine::log::SetMinLevel(Level::Warning);
    EXPECT_FALSE(engine::log::WouldWrite(Level::Info));
    EXPECT_TRUE(engine::log::WouldWrite(Level::Error));
    {
        // While this sink lives, even Debug has a receiver, although the level stays at Warning.
        // The inner scope ends the capture before the level is restored.
        engine::log::CaptureSink sink;
        EXPECT_TRUE(engine::log::WouldWrite(Level::Debug));
    }
    engine::log::SetMinLevel(before);
}

// A line written in pieces reads exactly as the same text written whole, redaction included: the
// pieces are joined first, so a secret split across them is still masked.
struct PiecesCase {
    const char* name;
    // A callable rather than a list of texts, because the cases pass different numbers and types
    // of pieces. Each must write exactly one line, at Warning, as the test checks both.
    std::function<void()> write;
    const char* expected;
};

class LogPiecesTest : public ::testing::TestWithParam<PiecesCase> {
protected:
    void TearDown() override { engine::log::ClearSecrets(); }
};

TEST_P(LogPiecesTest, ReadsAsTheWholeLineRedacted) {
    const PiecesCase& c = GetParam();
    engine::log::AddSecret("d3adbeef-0000-4000-8000-feedfacecafe");
    engine::log::CaptureSink sink;
    engine::log::SetConsoleEnabled(false);
    c.write();
    engine::log::SetConsoleEnabled(true);
    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_EQ(sink.Entries()[0].message, c.expected);
    EXPECT_EQ(sink.Entries()[0].level, engine::log::Level::Warning);
}

// In TokenSplitAcrossPieces the key is in the first piece and tok-123456 in the second, so masking
// piece by piece would let the token through. EmailInPieces splits an address before its @ for the
// same reason.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogPiecesTest,
    ::testing::Values(
        PiecesCase{"TextsAndNumbers",
                   [] { engine::log::Warning("Distance Emit Called: ", 5600, " of ", -12); },
                   "Distance Emit Called: 5600 of -12"},
        PiecesCase{"StringsAndViews",
                   [] {
                       const std::string name = "UserScoreSaveEmit";
                       const std::string_view event = "reqSaveScore";
                       engine::log::Warning(name, ": \"", event, "\" not sent: ", "offline");
                   },
                   "UserScoreSaveEmit: \"reqSaveScore\" not sent: offline"},
        PiecesCase{"TokenSplitAcrossPieces",
                   [] { engine::log::Warning(R"(reply {"sAuthToken":")", "tok-123456", R"("})"); },
                   R"(reply {"sAuthToken":"***"})"},
        PiecesCase{"EmailInPieces",
                   [] { engine::log::Warning("signed in as ", "jane.doe", "@example.com"); },
                   "signed in as j***@example.com"},
        PiecesCase{"RegisteredSecretAsAPiece",
                   [] {
                       engine::log::Warning("device ", "d3adbeef-0000-4000-8000-feedfacecafe",
                                            " ready");
                   },
                   "device *** ready"},
        PiecesCase{"WholeLine",
                   [] { engine::log::Warning(R"(form sEmail=a%40b.com&sDeviceToken=abcdef123)"); },
                   "form sEmail=a***%40b.com&sDeviceToken=***"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogTest, EveryLineIsWhatWasWrittenWhateverCameBefore) {
    using engine::log::Level;
    engine::log::CaptureSink sink;
    engine::log::SetConsoleEnabled(false);
    // The order long, short, pieces, longer, empty would expose text left over from an earlier
    // line: "short" follows 3000 characters, and the fourth line has 3004.
    const std::string longLine(3000, 'x');
    engine::log::Info(longLine);
    engine::log::Warning("short");
    engine::log::Debug("n=", 7);
    engine::log::Error(longLine + " end");
    // An empty line still counts as an entry, which makes the Info count 2 together with the long
    // line.
    engine::log::Info("");
    engine::log::SetConsoleEnabled(true);
    const std::vector<engine::log::Entry> entries = sink.Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].message, longLine);
    EXPECT_EQ(entries[1].message, "short");
    EXPECT_EQ(entries[1].level, Level::Warning);
    EXPECT_EQ(entries[2].message, "n=7");
    EXPECT_EQ(entries[2].level, Level::Debug);
    EXPECT_EQ(entries[3].message, longLine + " end");
    EXPECT_EQ(entries[4].message, "");
    EXPECT_EQ(sink.Count(Level::Info), 2u);
}

TEST(LogTest, ACaptureClearedKeepsOnlyTheLinesWrittenSince) {
    engine::log::CaptureSink sink;
    engine::log::SetConsoleEnabled(false);
    engine::log::Warning("before the clear");
    sink.Clear();
    engine::log::Warning("after");
    engine::log::SetConsoleEnabled(true);
    // One search is for the start of the old line and one for its end, so a tail left behind by
    // the shorter "after" would be noticed.
    EXPECT_FALSE(sink.AnyContains("before"));
    EXPECT_FALSE(sink.AnyContains("the clear")) << "no part of an old line is left";
    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_EQ(sink.Entries()[0].message, "after");
    EXPECT_EQ(sink.Count(engine::log::Level::Warning), 1u);
}

// The sink's level applies to lines made of pieces as well: the Debug one leaves no entry, so the
// Info one is first.
TEST(LogTest, PiecesForNobodyAreNotWritten) {
    engine::log::CaptureSink sink;
    sink.SetMinLevel(engine::log::Level::Info);
    engine::log::SetConsoleEnabled(false);
    engine::log::Debug("per-frame ", 42);
    engine::log::Info("kept ", 1);
    engine::log::SetConsoleEnabled(true);
    ASSERT_EQ(sink.Entries().size(), 1u);
    EXPECT_EQ(sink.Entries()[0].message, "kept 1");
}

TEST(EventSpyTest, RecordsPublicationsAndTestsStartWithNoListeners) {
    {
        engine::testing::Harness h;
        // The spy is declared after the harness and is therefore destroyed before it. Its type
        // matches the bool that is broadcast.
        engine::testing::EventSpy<bool> spy("updateScore");
        engine::EventBroadcaster::Broadcast("updateScore", false);
        engine::EventBroadcaster::Broadcast("updateScore", true);
        ASSERT_EQ(spy.count(), 2u);
        EXPECT_TRUE(spy.last());
        // This listener is deliberately not removed, so that the count of 0 under the next harness
        // shows that the change of harness cleared it.
        engine::EventBroadcaster::AddListener<int>("leftover", std::function<void(int)>([](int) {}));
    }
    engine::testing::Harness next;
    EXPECT_EQ(engine::EventBroadcaster::ListenerCount("leftover"), 0u);
}

}  // namespace
