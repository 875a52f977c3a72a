/*
 * Parses one HTTP reply from pieces that may be cut at any point. Feed() adds bytes to pending_
 * and lets Advance() step through the phases until it needs more input, finishes or fails. pos_
 * separates bytes already read from those still to read, and remaining_ counts what the current
 * body or chunk still lacks. The blank line after the headers leads to StartBody(), which chooses
 * how the body ends. Complete and Failed are final. The caller must report the end of the
 * connection through FinishAtEnd(), since some bodies have no other end.
 */
#include "engine/net/HttpReplyReader.h"

#include <algorithm>

namespace engine::net {
namespace {

// One budget for the status line, headers and trailers together.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, so std::equal cannot run past the end of b.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c)) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Gives 0 to 15, or -1 for anything but a hex digit: 'B' becomes 'b', then 1 + 10 = 11.
int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    const char lower = LowerAscii(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Whole decimal number that fits comfortably; nothing for anything else.
bool ParseDecimal(std::string_view text, std::size_t& value) {
    // Fifteen digits stay below 10^15, which a 64-bit size holds without overflow. Signs and
    // blanks are refused below; "042" gives 42.
    if (text.empty() || text.size() > 15) return false;
    value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return false;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

}  // namespace

// A missing header and an empty value look the same to the caller. The view points into headers
// and is valid only while they stay unchanged.
std::string_view HttpReply::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsNoCase(key, name)) return value;
    }
    return {};
}

HttpReplyReader::HttpReplyReader(std::size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {}

HttpReplyReader::State HttpReplyReader::Feed(std::string_view bytes) {
    if (state_ != State::Incomplete) return state_;
    pending_.append(bytes.data(), bytes.size());
    const State state = Advance();
    // Consumed bytes are dropped once per call, not once per line or chunk, so a reply of many
    // tiny chunks costs linear time.
    pending_.erase(0, std::min(pos_, pending_.size()));
    pos_ = 0;
    return state;
}

HttpReplyReader::State HttpReplyReader::FinishAtEnd() {
    if (state_ != State::Incomplete) return state_;
    if (phase_ == Phase::BodyToEnd) {
        phase_ = Phase::Done;
        return state_ = State::Complete;
    }
    // An interim reply resets the status to 0, so a close right after one also counts as no reply,
    // while part of a status line counts as cut short.
    return Fail(phase_ == Phase::StatusLine && reply_.status == 0 && pending_.size() == pos_
                    ? "connection closed without a reply"
                    : "connection closed before the reply was complete");
}

HttpReplyReader::State HttpReplyReader::Fail(const char* message) {
    error_ = message;
    pending_.clear();
    pos_ = 0;
    return state_ = State::Failed;
}

bool HttpReplyReader::AppendBody(std::string_view bytes) {
    // A body of exactly the limit passes. With a limit of 10 and 8 bytes held, 2 more fit; 3 are
    // refused and nothing is appended.
    if (reply_.body.size() + bytes.size() > maxBodyBytes_) return false;
    reply_.body.append(bytes.data(), bytes.size());
    return true;
}

// Takes one line ending in LF (a CR before it dropped) from the unread bytes.
bool HttpReplyReader::TakeLine(std::string& line) {
    const std::size_t lf = pending_.find('\n', pos_);
    // Nothing is consumed, so the partial line is searched again once more bytes have come.
    if (lf == std::string::npos) return false;
    std::size_t end = lf;
    // For "Age: 5\r\n" at pos_ 0, lf is 7, end becomes 6 and pos_ moves to 8. Testing end > pos_
    // keeps an empty line from looking at the byte before it.
    if (end > pos_ && pending_[end - 1] == '\r') --end;
    line.assign(pending_, pos_, end - pos_);
    pos_ = lf + 1;
    return true;
}

// Tries the rules in a fixed order: a status without a body, Transfer-Encoding, Content-Length,
// then the end of the connection. Returns false only after Fail().
bool HttpReplyReader::StartBody() {
    const int status = reply_.status;
    if (status == 204 || status == 304) {
        phase_ = Phase::Done;
        return true;
    }
    const std::string_view transferEncoding = reply_.Header("Transfer-Encoding");
    if (!transferEncoding.empty()) {
        // Only the last coding tells how the body is delimited.
        std::string_view last = transferEncoding;
        if (const std::size_t comma = last.rfind(','); comma != std::string_view::npos) {
            last = last.substr(comma + 1);
        }
        // "gzip, chunked" is read as chunks; "chunked, gzip" runs to the end of the connection.
        // Other codings are not decoded.
        phase_ = EqualsNoCase(Trim(last), "chunked") ? Phase::ChunkSize : Phase::BodyToEnd;
        return true;
    }
    std::size_t length = 0;
    bool haveLength = false;
    for (const auto& [key, value] : reply_.headers) {
        if (!EqualsNoCase(key, "Content-Length")) continue;
        std::size_t parsed = 0;
        if (!ParseDecimal(Trim(value), parsed)) {
            Fail("bad Content-Length");
            return false;
        }
        // Repeated headers must agree: 5 and 5 count as 5, while 5 and 6 fail.
        if (haveLength && parsed != length) {
            Fail("conflicting Content-Length headers");
            return false;
        }
        length = parsed;
        haveLength = true;
    }
    if (!haveLength) {
        phase_ = Phase::BodyToEnd;
        return true;
    }
    // Checked before reserve(), so an announced length over the limit allocates nothing.
    if (length > maxBodyBytes_) {
        Fail("reply body too large");
        return false;
    }
    reply_.body.reserve(length);
    remaining_ = length;
    phase_ = length == 0 ? Phase::Done : Phase::FixedBody;
    return true;
}

// Each continue goes round the loop with the bytes in hand, so one call can read a whole reply.
// Returning state_ means more input is needed, or that StartBody() has failed.
HttpReplyReader::State HttpReplyReader::Advance() {
    std::string line;
    for (;;) {
        switch (phase_) {
            case Phase::StatusLine:
            case Phase::Headers:
            case Phase::Trailers: {
                if (!TakeLine(line)) {
                    // The unfinished line counts too, or a line without an LF could grow pending_
                    // without bound.
                    if (headerBytes_ + Unread().size() > kMaxHeaderBytes) {
                        return Fail("reply header too large");
                    }
                    return state_;
                }
                // Two more for the line end, even for a bare LF, so blank lines also use up the
                // budget.
                headerBytes_ += line.size() + 2;
                if (headerBytes_ > kMaxHeaderBytes) return Fail("reply header too large");
                // The length test comes first, which makes the fixed indexes valid. The reason is
                // optional: "HTTP/1.1 200" passes with an empty one.
                if (phase_ == Phase::StatusLine) {
                    // "HTTP/1.1 200 OK"
                    if (line.size() < 12 || line.compare(0, 7, "HTTP/1.") != 0 ||
                        !IsDigit(line[7]) || line[8] != ' ' || !IsDigit(line[9]) ||
                        !IsDigit(line[10]) || !IsDigit(line[11]) ||
                        (line.size() > 12 && line[12] != ' ')) {
                        return Fail("bad status line");
                    }
                    reply_.status =
                        (line[9] - '0') * 100 + (line[10] - '0') * 10 + (line[11] - '0');
                    if (reply_.status < 100) return Fail("bad status code");
                    reply_.reason = line.size() > 13 ? line.substr(13) : std::string();
                    phase_ = Phase::Headers;
                    continue;
                }
                if (line.empty()) {
                    if (phase_ == Phase::Trailers) {
                        phase_ = Phase::Done;
                        continue;
                    }
                    if (reply_.status >= 100 && reply_.status < 200) {
                        if (reply_.status == 101) return Fail("unexpected protocol switch");
                        // An interim reply (100 Continue, 103 Early Hints): the real one follows.
                        reply_ = HttpReply();
                        // headerBytes_ keeps its count, so an endless run of interim replies ends
                        // at the header limit.
                        phase_ = Phase::StatusLine;
                        continue;
                    }
                    if (!StartBody()) return state_;
                    continue;
                }
                if (line[0] == ' ' || line[0] == '\t') return Fail("folded header line");
                const std::size_t colon = line.find(':');
                if (colon == std::string::npos || colon == 0) return Fail("bad header line");
                const std::string_view name(line.data(), colon);
                // A blank before the colon fails here as well, as in "Age : 5".
                if (!std::all_of(name.begin(), name.end(), IsTokenChar)) {
                    return Fail("bad header name");
                }
                // Trailers are checked like headers but dropped, so they cannot change the headers
                // already stored.
                if (phase_ == Phase::Headers) {
                    reply_.headers.emplace_back(
                        std::string(name),
                        std::string(Trim(std::string_view(line).substr(colon + 1))));
                }
                continue;
            }
            case Phase::FixedBody: {
                // With 10 bytes due and 4 unread, 4 are taken and 6 stay due for the next call.
                const std::size_t take = std::min(remaining_, Unread().size());
                if (!AppendBody(Unread().substr(0, take))) return Fail("reply body too large");
                pos_ += take;
                remaining_ -= take;
                if (remaining_ > 0) return state_;
                phase_ = Phase::Done;
                continue;
            }
            case Phase::ChunkSize: {
                if (!TakeLine(line)) {
                    if (Unread().size() > 1024) return Fail("bad chunk size line");
                    return state_;
                }
                std::string_view sizeText = line;
                // Anything after a semicolon is ignored: "1A;x=y" gives 1 * 16 + 10 = 26.
                if (const std::size_t semi = sizeText.find(';'); semi != std::string::npos) {
                    sizeText = sizeText.substr(0, semi);
                }
                sizeText = Trim(sizeText);
                // Eight hex digits fit in 32 bits, so the sum below cannot overflow. Leading zeros
                // count as digits.
                if (sizeText.empty() || sizeText.size() > 8) return Fail("bad chunk size");
                std::size_t size = 0;
                for (char c : sizeText) {
                    const int digit = HexValue(c);
                    if (digit < 0) return Fail("bad chunk size");
                    size = size * 16 + static_cast<std::size_t>(digit);
                }
                if (size == 0) {
                    phase_ = Phase::Trailers;
                    continue;
                }
                // Refused before the data arrives: with a limit of 100 and 90 bytes held, a chunk
                // of 16 fails.
                if (reply_.body.size() + size > maxBodyBytes_) {
                    return Fail("reply body too large");
                }
                remaining_ = size;
                phase_ = Phase::ChunkData;
                continue;
            }
            case Phase::ChunkData: {
                const std::size_t take = std::min(remaining_, Unread().size());
                if (!AppendBody(Unread().substr(0, take))) return Fail("reply body too large");
                pos_ += take;
                remaining_ -= take;
                if (remaining_ > 0) return state_;
                phase_ = Phase::ChunkEnd;
                continue;
            }
            case Phase::ChunkEnd: {
                if (!TakeLine(line)) {
                    // A CR may still be waiting for its LF, but three bytes without one cannot be
                    // a line end.
                    if (Unread().size() > 2) return Fail("missing end of chunk");
                    return state_;
                }
                // Text here means the chunk held more than its stated size.
                if (!line.empty()) return Fail("missing end of chunk");
                phase_ = Phase::ChunkSize;
                continue;
            }
            case Phase::BodyToEnd: {
                if (!AppendBody(Unread())) return Fail("reply body too large");
                // Marks the bytes as read so that Feed() drops them; otherwise the next call would
                // append them again. The state stays Incomplete until FinishAtEnd().
                pos_ = pending_.size();
                return state_;
            }
            case Phase::Done: {
                // Bytes beyond the reply are marked as read too, and so discarded.
                pos_ = pending_.size();
                return state_ = State::Complete;
            }
        }
    }
}

}  // namespace engine::net
