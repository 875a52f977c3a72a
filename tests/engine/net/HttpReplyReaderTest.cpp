/*
 * Feeds raw HTTP/1.x replies to HttpReplyReader and checks the status, body or failure that comes
 * out. Feed() takes bytes in pieces of any size and returns the state reached so far;
 * FinishAtEnd() tells the reader that the connection has closed, which completes some replies and
 * fails others. Good replies are tried whole and byte by byte, while bad ones go to a reader with
 * a small body limit. Both Complete and Failed hold when more bytes arrive.
 */
#include "engine/net/HttpReplyReader.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

using State = HttpReplyReader::State;

struct ReplyCase {
    const char* name;
    // A std::string and not a const char*, since a reply may contain zero bytes.
    std::string raw;
    bool endsWithConnection;  ///< The body runs to the end of the connection.
    int status;
    std::string body;
};

// gtest calls this to name each case, so the names must be unique in the suite and free of spaces
// and punctuation.
std::string PrintName(const ::testing::TestParamInfo<ReplyCase>& info) {
    return info.param.name;
}

class HttpReplies : public ::testing::TestWithParam<ReplyCase> {};

// Every case is fed whole, and byte by byte, since a connection may cut it anywhere.
TEST_P(HttpReplies, ReadWholeOrInPieces) {
    const ReplyCase& c = GetParam();
    for (const bool pieces : {false, true}) {
        // A fresh reader for each pass, as a completed one does not start over.
        HttpReplyReader reader;
        State state = State::Incomplete;
        if (pieces) {
            // The view covers a loop variable that is gone after the call, so the reader has to
            // copy what it keeps. Only the last state is checked, which means a reply that
            // completes early must stay Complete through the remaining bytes.
            for (char byte : c.raw) state = reader.Feed(std::string_view(&byte, 1));
        } else {
            state = reader.Feed(c.raw);
        }
        if (c.endsWithConnection) {
            // With neither a length nor chunks, the bytes alone cannot show that the body is over.
            EXPECT_EQ(state, State::Incomplete);
            state = reader.FinishAtEnd();
        }
        ASSERT_EQ(state, State::Complete) << (pieces ? "in pieces: " : "whole: ") << reader.Error();
        EXPECT_EQ(reader.Reply().status, c.status);
        EXPECT_EQ(reader.Reply().body, c.body);
    }
}

// Chunk sizes are hexadecimal. In "Chunked", 5 takes "hello", 1 takes a space with its extension
// ignored, A takes ten digits, and 0 ends the body before a trailer. "BinaryBody" passes an
// explicit length of 3 because a plain literal would stop at its leading zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpReplies,
    ::testing::Values(
        ReplyCase{"ContentLength",
                  "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 16\r\n\r\n"
                  "{\"responseCode\"}",
                  false, 200, "{\"responseCode\"}"},
        ReplyCase{"ZeroLength", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n",
                  false, 500, ""},
        ReplyCase{"Chunked",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                  "5\r\nhello\r\n1;ext=1\r\n \r\nA\r\n0123456789\r\n0\r\nTrailer: x\r\n\r\n",
                  false, 200, "hello 0123456789"},
        ReplyCase{"ChunkedWinsOverLength",
                  "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: gzip, chunked\r\n"
                  "\r\n3\r\nabc\r\n0\r\n\r\n",
                  false, 200, "abc"},
        ReplyCase{"UntilClose", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nnot json at all", true, 200,
                  "not json at all"},
        ReplyCase{
            "InterimContinue",
            "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok",
            false, 201, "ok"},
        ReplyCase{"NoContent", "HTTP/1.1 204 No Content\r\n\r\n", false, 204, ""},
        ReplyCase{"BareLineFeeds", "HTTP/1.1 404 Not Found\nContent-Length: 3\n\nnop", false, 404,
                  "nop"},
        ReplyCase{"NoReasonPhrase", "HTTP/1.1 200\r\nContent-Length: 1\r\n\r\nx", false, 200, "x"},
        ReplyCase{"HeaderCaseAndSpaces", "HTTP/1.1 200 OK\r\ncontent-length:   4  \r\n\r\nbody",
                  false, 200, "body"},
        ReplyCase{"SameLengthTwice",
                  "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nhi", false, 200,
                  "hi"},
        ReplyCase{"BytesAfterTheReplyIgnored",
                  "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhiHTTP/1.1 500 X\r\n\r\n", false,
                  200, "hi"},
        ReplyCase{"BinaryBody",
                  std::string("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n") +
                      std::string("\0\xff\n", 3),
                  false, 200, std::string("\0\xff\n", 3)}),
    PrintName);

struct BadCase {
    const char* name;
    std::string raw;
    // Needed for the cut replies: without the end they would just be Incomplete, waiting for more.
    bool thenEnd;  ///< Whether the connection ends after the bytes.
};

std::string PrintBadName(const ::testing::TestParamInfo<BadCase>& info) {
    return info.param.name;
}

class HttpBadReplies : public ::testing::TestWithParam<BadCase> {};

TEST_P(HttpBadReplies, FailWithAReason) {
    const BadCase& c = GetParam();
    // The body limit is 64 bytes, which the three OverLimit cases pass by exactly one.
    HttpReplyReader reader(64);
    State state = reader.Feed(c.raw);
    if (c.thenEnd) state = reader.FinishAtEnd();
    EXPECT_EQ(state, State::Failed);
    EXPECT_FALSE(reader.Error().empty());
    // Nothing revives a failed reader.
    EXPECT_EQ(reader.Feed("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"), State::Failed);
}

// A declared length of 65 fails before any body arrives. In "ChunksOverLimit", hex 40 is 64 and
// fills the limit exactly, so the next chunk of 1 fails on its size line. "ChunkWithoutEnd" takes
// "a" as its single byte and then finds "bc" where a line end must be. "EndlessHeaders" fails
// without an end of connection, so headers have a bound of their own.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpBadReplies,
    ::testing::Values(
        BadCase{"Nothing", "", true}, BadCase{"NotHttp", "SSH-2.0-OpenSSH\r\n", false},
        BadCase{"Http2Preface", "HTTP/2 200\r\n\r\n", false},
        BadCase{"ShortStatus", "HTTP/1.1 20\r\n\r\n", false},
        BadCase{"LetterStatus", "HTTP/1.1 2x0 OK\r\n\r\n", false},
        BadCase{"StatusBelow100", "HTTP/1.1 099 Odd\r\n\r\n", false},
        BadCase{"CutInHeaders", "HTTP/1.1 200 OK\r\nContent-Le", true},
        BadCase{"CutInBody", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", true},
        BadCase{"CutInChunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab",
                true},
        BadCase{"BadLength", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false},
        BadCase{"HexLength", "HTTP/1.1 200 OK\r\nContent-Length: 0x10\r\n\r\n", false},
        BadCase{"ConflictingLengths",
                "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false},
        BadCase{"HugeLength", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999\r\n\r\n",
                false},
        BadCase{"BodyOverLimit", "HTTP/1.1 200 OK\r\nContent-Length: 65\r\n\r\n", false},
        BadCase{"ChunksOverLimit",
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n" +
                    std::string(64, 'x') + "\r\n1\r\n",
                false},
        BadCase{"StreamOverLimit", "HTTP/1.1 200 OK\r\n\r\n" + std::string(65, 'x'), false},
        BadCase{"BadChunkSize", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
                false},
        BadCase{"HugeChunkSize",
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFF\r\n", false},
        BadCase{"ChunkWithoutEnd",
                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nabc\r\n", false},
        BadCase{"FoldedHeader", "HTTP/1.1 200 OK\r\nX-A: 1\r\n  2\r\n\r\n", false},
        BadCase{"HeaderWithoutColon", "HTTP/1.1 200 OK\r\nNoColon\r\n\r\n", false},
        BadCase{"HeaderNameWithSpace", "HTTP/1.1 200 OK\r\nBad Name: 1\r\n\r\n", false},
        BadCase{"EndlessHeaders", "HTTP/1.1 200 OK\r\nX: " + std::string(70000, 'a'), false},
        BadCase{"SwitchingProtocols", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false}),
    PrintBadName);

TEST(HttpReplyReader, WaitsForMoreUntilTheBodyIsComplete) {
    HttpReplyReader reader;
    // Two of the four announced bytes are here, so the reader keeps them and waits.
    EXPECT_EQ(reader.Feed("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nab"), State::Incomplete);
    EXPECT_EQ(reader.Feed("cd"), State::Complete);
    EXPECT_EQ(reader.Reply().body, "abcd");
    // Header names are matched without regard to case. A missing header reads as empty text, so it
    // cannot be told from one with an empty value.
    EXPECT_EQ(reader.Reply().Header("content-length"), "4");
    EXPECT_EQ(reader.Reply().Header("X-Missing"), "");
}

TEST(HttpReplyReader, ManyTinyChunksAreReadWhole) {
    std::string raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Each chunk spends six bytes on one byte of body, 300000 bytes in a single Feed(). A reader
    // that recursed per chunk would go 50000 levels deep here.
    for (int i = 0; i < 50000; ++i) raw += "1\r\nx\r\n";
    raw += "0\r\n\r\n";
    HttpReplyReader reader;
    ASSERT_EQ(reader.Feed(raw), State::Complete);
    EXPECT_EQ(reader.Reply().body, std::string(50000, 'x'));
}

}  // namespace
}  // namespace engine::net
