#pragma once
// Reads one HTTP/1.x reply from the bytes of a connection, as they arrive. Pure: no I/O, so
// it is tested and fuzzed on its own. Understands Content-Length, chunked transfer coding and
// bodies that end with the connection, skips interim 1xx replies, and bounds what it keeps.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpReply {
    int status = 0;
    std::string reason;
    /// Header names as received, in order; look them up with Header().
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    /// The value of the first header of this name (compared case-insensitively), or "".
    std::string_view Header(std::string_view name) const;
};

class HttpReplyReader {
public:
    enum class State { Incomplete, Complete, Failed };

    /// `maxBodyBytes` bounds the body; the header section is bounded at 64 KiB.
    explicit HttpReplyReader(std::size_t maxBodyBytes = 4 * 1024 * 1024);

    /// Takes the next bytes of the connection. Bytes after a complete reply are ignored.
    State Feed(std::string_view bytes);
    /// Tells that the connection has ended: completes a reply whose body runs to the end of
    /// the connection, and fails one that is cut short.
    State FinishAtEnd();

    State GetState() const { return state_; }
    /// The reply; complete only in State::Complete.
    const HttpReply& Reply() const { return reply_; }
    /// Why reading failed, in State::Failed.
    const std::string& Error() const { return error_; }

private:
    enum class Phase {
        StatusLine,
        Headers,
        FixedBody,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        BodyToEnd,
        Done
    };

    State Advance();
    bool TakeLine(std::string& line);
    bool StartBody();
    State Fail(const char* message);
    bool AppendBody(std::string_view bytes);
    std::string_view Unread() const { return std::string_view(pending_).substr(pos_); }

    std::size_t maxBodyBytes_;
    std::string pending_;  ///< Received bytes; those before pos_ are already read.
    std::size_t pos_ = 0;
    std::size_t headerBytes_ = 0;
    Phase phase_ = Phase::StatusLine;
    State state_ = State::Incomplete;
    std::size_t remaining_ = 0;
    HttpReply reply_;
    std::string error_;
};

}  // namespace engine::net
