#pragma once
// The development back end as a test fixture: starts `node devserver/.../server.js` on free
// ports, talks to its control interface, and ends it when done.
//
//     integration::DevServer server;             // starts it; check server.Running()
//     server.Control("POST", "/rest", {{"status", 500}});
//     engine::net::Http::Post(server.BaseUrl() + "user/login", ...);
//
// Suites that share one server derive from DevServerTest (DevServerTest.h), which starts it
// once per suite and resets it before each test.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "integration/ChildProcess.h"

namespace integration {

/// A blocking HTTP exchange with a loopback port, for control and set-up calls that must be
/// done before a test goes on (the engine's own clients are what the tests are about).
struct PlainReply {
    int status = 0;  ///< 0 when nothing came back.
    std::string body;
    std::string error;
};
PlainReply PlainRequest(int port, const std::string& method, const std::string& target,
                        const std::string& contentType = "", const std::string& body = "",
                        std::chrono::milliseconds limit = std::chrono::seconds(10));

/// A loopback port that nothing listens on (bound once, then released).
int UnusedLoopbackPort();

class DevServer {
public:
    /// Identity returned by the REST device sign-in.
    struct Identity {
        std::string userId;
        std::string token;
    };

    /// Starts the server with `extraArgs` after the port flags (say {"--ping-interval",
    /// "200"}). Its request log goes to standard error only when ORVAN_DEVSERVER_VERBOSE is
    /// set.
    explicit DevServer(std::vector<std::string> extraArgs = {});
    /// Ends the server (SIGTERM, then SIGKILL after 1 s).
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    /// True once both ports are known; otherwise StartError() tells why.
    bool Running() const { return port_ > 0 && controlPort_ > 0; }
    const std::string& StartError() const { return error_; }

    int Port() const { return port_; }
    int ControlPort() const { return controlPort_; }
    /// "http://127.0.0.1:PORT/": the game's base address for this server.
    std::string BaseUrl() const;

    struct ControlReply {
        int status = 0;       ///< HTTP status; 0 when the control port did not answer.
        nlohmann::json body;  ///< The reply's JSON (null when it was not JSON).
    };
    /// One control call, e.g. Control("POST", "/ack", {{"event", "reqX"}, {"drop", true}})
    /// or Control("GET", "/log?kind=rest").
    ControlReply Control(const std::string& method, const std::string& path,
                         const nlohmann::json& body = nlohmann::json::object());
    /// POST /reset: no users, tokens, scripts or log; every socket dropped.
    bool Reset();

    /// Signs a device in over REST (blocking); nothing when the server did not say 1.
    std::optional<Identity> SignIn(const std::string& deviceToken);

    /// Ends the server at once, as a crash would: no goodbye to its clients.
    void Kill();

    /// Freezes and thaws the server process (it then neither answers nor pings).
    void Pause();
    void Resume();

    /// The server script that will be run: ORVAN_DEVSERVER_DIR/server.js or src/server.js.
    static std::string ScriptPath();

private:
    ChildProcess process_;
    int port_ = 0;
    int controlPort_ = 0;
    std::string error_;
};

}  // namespace integration
