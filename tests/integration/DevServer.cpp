/*
 * Runs the development back end under node as a child process and talks to it over loopback HTTP.
 * The constructor launches it and reads its output until it has reported both of its ports; a
 * failure is left in error_ instead. Control() then sends to the control port and SignIn() to the
 * main one, both through the blocking PlainRequest() and both giving up at once when the server is
 * not running. The destructor, Kill(), Pause() and Resume() act on the process through signals.
 */
#include "integration/DevServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/net/HttpReplyReader.h"
#include "engine/net/Url.h"

#ifndef ORVAN_DEVSERVER_DIR
#error "ORVAN_DEVSERVER_DIR must name the development back end's folder"
#endif

namespace integration {
namespace {

constexpr std::chrono::seconds kStartLimit{30};

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "listening 41234" -> 41234 when the line starts with `word`.
int PortFromLine(const std::string& line, const std::string& word) {
    // rfind() with position 0 can only match at the start, which makes this a prefix test. The
    // blank belongs to the prefix, so a longer word that merely begins with `word` doesn't match.
    if (line.rfind(word + " ", 0) != 0) return 0;
    const std::string number = line.substr(word.size() + 1);
    // std::stoi throws on text that is no number or is too large, so length and digits are checked
    // first. "70000" passes both and is turned into 0 by the range check below.
    if (number.empty() || number.size() > 5 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    const int port = std::stoi(number);
    return port > 0 && port <= 65535 ? port : 0;
}

}  // namespace

// Makes one HTTP exchange on a fresh connection. Status and body are filled only from a complete
// reply; otherwise the error text says which stage failed.
PlainReply PlainRequest(int port, const std::string& method, const std::string& target,
                        const std::string& contentType, const std::string& body,
                        std::chrono::milliseconds limit) {
    PlainReply reply;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        reply.error = std::strerror(errno);
        return reply;
    }
    timeval wait{};
    wait.tv_sec = static_cast<time_t>(limit.count() / 1000);
    // 1500 ms becomes 1 s and 500000 µs. The time-out applies to each single socket call, not to
    // the exchange as a whole.
    wait.tv_usec = static_cast<suseconds_t>((limit.count() % 1000) * 1000);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        reply.error = std::string("connect: ") + std::strerror(errno);
        ::close(fd);
        return reply;
    }
    std::string request = method + " " + target +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nConnection: close\r\n";
    if (!contentType.empty()) request += "Content-Type: " + contentType + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    for (size_t sent = 0; sent < request.size();) {
        // MSG_NOSIGNAL turns a connection closed by the server into an error return; without it
        // SIGPIPE would end the test process. send() may take just part of the data, hence the
        // loop.
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            reply.error = std::string("send: ") + std::strerror(errno);
            ::close(fd);
            return reply;
        }
        sent += static_cast<size_t>(n);
    }
    engine::net::HttpReplyReader reader;
    engine::net::HttpReplyReader::State state = reader.GetState();
    char chunk[8192];
    while (state == engine::net::HttpReplyReader::State::Incomplete) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0) {
            reply.error = std::string("recv: ") + std::strerror(errno);
            break;
        }
        // Zero bytes mean the server has closed its side. That is a valid end for a reply that
        // states no length, so the reader decides whether what it has is complete.
        state = n == 0 ? reader.FinishAtEnd()
                       : reader.Feed(std::string_view(chunk, static_cast<size_t>(n)));
    }
    ::close(fd);
    if (state == engine::net::HttpReplyReader::State::Complete) {
        reply.status = reader.Reply().status;
        reply.body = reader.Reply().body;
    } else if (reply.error.empty()) {
        // Reached only when recv() itself did not fail, so the reader's text doesn't replace a
        // socket error.
        reply.error = reader.Error();
    }
    return reply;
}

int UnusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Binding to port 0 makes the kernel choose a free port, which getsockname() then reads back.
    // The socket is closed without ever listening, so the port is not reserved for the caller; 0
    // means none was found.
    address.sin_port = 0;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

std::string DevServer::ScriptPath() {
    const std::string dir = ORVAN_DEVSERVER_DIR;
    for (const char* name : {"/server.js", "/src/server.js"}) {
        if (FileExists(dir + name)) return dir + name;
    }
    // With neither file present a path is still returned, so that the constructor can name it in
    // its message.
    return dir + "/server.js";
}

DevServer::DevServer(std::vector<std::string> extraArgs) {
    const std::string script = ScriptPath();
    if (!FileExists(script)) {
        error_ = "no development back end at " + script;
        return;
    }
    // Checked ahead of the launch so that the message names the missing packages; otherwise node
    // would fail at start and only the absent ports would be reported.
    if (!FileExists(std::string(ORVAN_DEVSERVER_DIR) + "/node_modules/socket.io/package.json")) {
        error_ = "the development back end's packages are missing (npm ci in devserver/)";
        return;
    }
    const bool verbose = std::getenv("ORVAN_DEVSERVER_VERBOSE") != nullptr;
    ChildProcess::LaunchOptions launch;
    launch.program = "node";
    launch.args = {script, "--port", "0", "--control-port", "0"};
    if (!verbose) launch.args.push_back("--quiet");
    launch.args.insert(launch.args.end(), extraArgs.begin(), extraArgs.end());
    launch.quietStderr = !verbose;
    if (!process_.Start(launch)) {
        error_ = process_.Error();
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    // The two port lines may come in either order with other output between them: PortFromLine()
    // gives 0 for any other line, and 0 leaves the stored port as it is.
    while (!Running()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // ReadLine() also returns nothing when the output ends, so a server that exits at start is
        // noticed without using up the whole limit.
        std::optional<std::string> line = left.count() > 0 ? process_.ReadLine(left) : std::nullopt;
        if (!line) {
            error_ = "the development back end did not report its ports";
            process_.Stop();
            // One of the ports may have been read already, so both are cleared to keep a
            // half-started server from looking usable.
            port_ = controlPort_ = 0;
            return;
        }
        if (int port = PortFromLine(*line, "listening")) port_ = port;
        if (int port = PortFromLine(*line, "control")) controlPort_ = port;
    }
}

// The server's own shutdown waits for every WebSocket close handshake, which a client that is
// no longer polled never completes; it keeps nothing that a kill could lose (its users file is
// written at each change), so it gets a short grace.
DevServer::~DevServer() {
    process_.Stop(std::chrono::seconds(1));
}

std::string DevServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

DevServer::ControlReply DevServer::Control(const std::string& method, const std::string& path,
                                           const nlohmann::json& body) {
    ControlReply reply;
    if (!Running()) return reply;
    const bool post = method == "POST";
    // The body is sent only with POST; with any other method the argument is ignored.
    const PlainReply plain = PlainRequest(controlPort_, method, path,
                                          post ? "application/json" : "", post ? body.dump() : "");
    reply.status = plain.status;
    // Parsing with exceptions off yields a "discarded" value for an empty or malformed body, which
    // the next line turns into plain null for callers.
    reply.body = nlohmann::json::parse(plain.body, nullptr, false);
    if (reply.body.is_discarded()) reply.body = nullptr;
    return reply;
}

bool DevServer::Reset() {
    return Control("POST", "/reset").status == 200;
}

std::optional<DevServer::Identity> DevServer::SignIn(const std::string& deviceToken) {
    if (!Running()) return std::nullopt;
    const PlainReply plain =
        PlainRequest(port_, "POST", "/user/login", "application/x-www-form-urlencoded",
                     engine::net::EncodeKeyValues({{"sDeviceToken", deviceToken}}));
    const nlohmann::json body = nlohmann::json::parse(plain.body, nullptr, false);
    // The order matters: value() throws on anything but an object, and a reply that failed to
    // parse is not an object either, so is_object() must come first.
    if (plain.status != 200 || !body.is_object() || body.value("responseCode", 0) != 1) {
        return std::nullopt;
    }
    const nlohmann::json& message = body["responseMsg"];
    if (!message.is_object() || !message.contains("iUserId") || !message.contains("sAuthToken")) {
        return std::nullopt;
    }
    // Accepts the fields as strings or numbers: both 17 and "17" become the text 17. dump() on a
    // string would keep its quotes, hence the separate case.
    auto text = [](const nlohmann::json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    };
    return Identity{text(message["iUserId"]), text(message["sAuthToken"])};
}

// Ends the server abruptly, with no chance to say goodbye to its clients. The wait reaps the
// process, and the ports are cleared because nothing of this server answers there any more.
void DevServer::Kill() {
    process_.Signal(SIGKILL);
    process_.Wait(std::chrono::seconds(5));
    port_ = controlPort_ = 0;
}

// A stopped process keeps its sockets open in the kernel, so clients see silence and not a closed
// connection until Resume().
void DevServer::Pause() {
    process_.Signal(SIGSTOP);
}
void DevServer::Resume() {
    process_.Signal(SIGCONT);
}

}  // namespace integration
