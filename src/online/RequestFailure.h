#pragma once
// Why a REST or socket request failed, in one value that screens can switch on.
//
// The failure callbacks keep the whole number (or the text) that callers have always been given:
// a REST failure is 400 when no HTTP reply came, else the HTTP status, else the reply's
// "responseCode"; a socket failure is the reply's "success" code (or its "errormessage"), and the
// codes made on this side (ServerVariables: RESPONSE_NOT_CONNECTED, RESPONSE_REQUEST_TIMEOUT,
// RESPONSE_UNREADABLE). The kind rides beside it:
//
//     rest->DeviceLogin({*this, [this](int code) { ... }});                 // as before
//     rest->DeviceLogin({*this, [this](const FailureCode& f) {
//         if (f.kind == FailureKind::TimedOut) ShowRetry(f.Describe());    // "timed out after 10 s"
//     }});
//
// FailureCode reads as its code where an int is expected, FailureText as its text where a string
// is expected, so a callback written for the plain value takes either.

#include <string>

namespace game {

enum class FailureKind {
    /// The server could not be reached: connection refused, no route, name not resolved, TLS
    /// refused, no connected socket, or the connection ended before the answer.
    Unreachable,
    /// No answer within the request's time-out (timeoutSeconds).
    TimedOut,
    /// An HTTP reply with a status other than 200 (status).
    HttpStatus,
    /// The server answered with a failure code ("responseCode" or "success") and its message.
    ServerCode,
    /// The reply could not be used: not JSON, or a field the request needs is missing or of the
    /// wrong kind (field).
    BadReply,
};

/// "could not reach the server", "timed out", "HTTP status", "server code", "bad reply".
const char* FailureKindName(FailureKind kind);

struct RequestFailure {
    FailureKind kind = FailureKind::ServerCode;
    /// The whole number a caller of this request has always been given.
    int code = 0;
    /// The server's "errormessage" for ServerCode and BadReply (empty when the reply had none);
    /// a short description made here for the other kinds.
    std::string errormessage;
    /// HttpStatus: the status.
    int status = 0;
    /// TimedOut: the limit that ran out, in seconds.
    double timeoutSeconds = 0.0;
    /// BadReply: the field at fault and what is wrong with it ("oUserInfo.nScore: expected a
    /// whole number"); Unreachable: what the network layer said.
    std::string detail;

    /// One line for the log and the screens, e.g. "could not reach the server",
    /// "timed out after 10 s", "HTTP status 500", "server code 5 (name taken)",
    /// "bad reply (nScore: expected a whole number)". It never shows the raw 400 of a REST
    /// request that got no reply.
    std::string Describe() const;

    static RequestFailure Unreachable(int code, std::string why);
    static RequestFailure TimedOut(int code, double seconds);
    static RequestFailure HttpStatus(int status);
    static RequestFailure ServerCode(int code, std::string errormessage);
    static RequestFailure BadReply(int code, std::string field);
};

/// A failure handed to callbacks that are given a code.
struct FailureCode : RequestFailure {
    FailureCode() = default;
    FailureCode(RequestFailure f) : RequestFailure(std::move(f)) {}
    operator int() const { return code; }
};

/// A failure handed to callbacks that are given the server's text (or a description of a failure
/// made on this side).
struct FailureText : RequestFailure {
    FailureText() = default;
    FailureText(RequestFailure f) : RequestFailure(std::move(f)) {}
    operator const std::string&() const { return errormessage; }
};

}  // namespace game
