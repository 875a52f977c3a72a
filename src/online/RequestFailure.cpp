/*
 * Builds and words the failure values that requests pass to their callbacks. Each factory sets the
 * kind, the caller's code and the extra fields its kind uses, leaving the others at their
 * defaults. Describe picks those same fields by kind, so a factory that derives its message from
 * Describe must fill them first.
 */
#include "online/RequestFailure.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

/// "10" for 10 s, "2.5" for 2.5 s.
std::string Seconds(double s) {
    char text[32];
    // The tolerance lets a value a hair off a whole number print without decimals. Other values
    // keep one digit, so 2.04 becomes "2.0".
    if (std::fabs(s - std::round(s)) < 1e-6) {
        std::snprintf(text, sizeof text, "%.0f", s);
    } else {
        std::snprintf(text, sizeof text, "%.1f", s);
    }
    return text;
}

}  // namespace

const char* FailureKindName(FailureKind kind) {
    switch (kind) {
        case FailureKind::Unreachable: return "could not reach the server";
        case FailureKind::TimedOut: return "timed out";
        case FailureKind::HttpStatus: return "HTTP status";
        case FailureKind::ServerCode: return "server code";
        case FailureKind::BadReply: return "bad reply";
    }
    return "failed";
}

std::string RequestFailure::Describe() const {
    switch (kind) {
        case FailureKind::Unreachable: return FailureKindName(kind);
        case FailureKind::TimedOut: return "timed out after " + Seconds(timeoutSeconds) + " s";
        case FailureKind::HttpStatus: return "HTTP status " + std::to_string(status);
        case FailureKind::ServerCode:
            // An empty message drops the parentheses too: code 5 alone gives "server code 5".
            return "server code " + std::to_string(code) +
                   (errormessage.empty() ? std::string() : " (" + errormessage + ")");
        case FailureKind::BadReply: return "bad reply (" + detail + ")";
    }
    return "failed";
}

RequestFailure RequestFailure::Unreachable(int code, std::string why) {
    RequestFailure f;
    f.kind = FailureKind::Unreachable;
    f.code = code;
    // Copied first and moved second; the other way round, errormessage would be filled from a
    // moved-from string.
    f.errormessage = why;
    f.detail = std::move(why);
    return f;
}

RequestFailure RequestFailure::TimedOut(int code, double seconds) {
    RequestFailure f;
    f.kind = FailureKind::TimedOut;
    f.code = code;
    f.timeoutSeconds = seconds;
    // Describe reads timeoutSeconds, so this has to follow its assignment; earlier, the text would
    // say 0 s.
    f.errormessage = f.Describe();
    return f;
}

RequestFailure RequestFailure::HttpStatus(int status) {
    RequestFailure f;
    f.kind = FailureKind::HttpStatus;
    f.code = status;
    f.status = status;
    f.errormessage = f.Describe();
    return f;
}

RequestFailure RequestFailure::ServerCode(int code, std::string errormessage) {
    RequestFailure f;
    f.kind = FailureKind::ServerCode;
    f.code = code;
    f.errormessage = std::move(errormessage);
    return f;
}

RequestFailure RequestFailure::BadReply(int code, std::string field) {
    RequestFailure f;
    f.kind = FailureKind::BadReply;
    f.code = code;
    f.detail = std::move(field);
    return f;
}

}  // namespace game
