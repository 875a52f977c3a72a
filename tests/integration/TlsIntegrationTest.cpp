// https and wss refuse what they cannot verify: a certificate from an authority the system
// does not trust, or one that names another host. The trusted authority here is a certificate
// made for the run and handed to OpenSSL through SSL_CERT_FILE, which its default paths honour.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/net/Http.h"
#include "engine/net/PollUntil.h"
#include "engine/net/SocketIoClient.h"
#include "integration/ChildProcess.h"
#include "integration/DevServer.h"

namespace {

using engine::net::Http;
using engine::net::HttpResult;
using engine::net::SocketIoClient;
using engine::net::SocketIoOptions;
using engine::net::testing::PollUntil;

/// A node HTTPS + Socket.IO server with a given certificate.
class TlsServer {
public:
    // Blocks until the script prints its port, for at most 20 s. If node does not start or the
    // line is missing or different, port_ stays 0, which the fixture's SetUp() turns into a
    // failure.
    TlsServer(const std::string& cert, const std::string& key) {
        integration::ChildProcess::LaunchOptions launch;
        launch.program = "node";
        launch.args = {std::string(ORVAN_SOURCE_DIR) + "/tests/integration/tls_server.js", cert, key};
        launch.env = {{"ORVAN_DEVSERVER_DIR", ORVAN_DEVSERVER_DIR}};
        if (!process_.Start(launch)) return;
        const auto line = process_.ReadLine(std::chrono::seconds(20));
        // rfind() from position 0 tests for a prefix. "listening " has 10 characters, so
        // "listening 8443" gives 8443.
        if (line && line->rfind("listening ", 0) == 0) port_ = std::stoi(line->substr(10));
    }
    int Port() const { return port_; }

private:
    integration::ChildProcess process_;
    int port_ = 0;
};

/// Makes the certificates once per test process, before any test can create the TLS context
/// (which reads the trusted authorities once).
class Certificates : public ::testing::Environment {
public:
    void SetUp() override {
        // A writable array, because mkdtemp() replaces the X characters in place.
        char pattern[] = "/tmp/orvan-tls-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        dir = pattern;
        if (!Make("trusted") || !Make("untrusted")) {
            dir.clear();
            return;
        }
        ::setenv("SSL_CERT_FILE", (dir + "/trusted.pem").c_str(), 1);
        // Set last, so it is true only when both certificates exist and the variable names the
        // trusted one.
        ready = true;
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }

    // Makes a self-signed certificate, which is its own authority. Both calls use the same host
    // name, so the two certificates differ in trust and not in what they name. False when openssl
    // cannot start, is ended by a signal or exits with an error.
    bool Make(const std::string& name) {
        integration::ChildProcess openssl;
        integration::ChildProcess::LaunchOptions launch;
        launch.program = "openssl";
        // Elliptic-curve keys: made in milliseconds, so every test process can afford them.
        launch.args = {"req",
                     "-x509",
                     "-newkey",
                     "ec",
                     "-pkeyopt",
                     "ec_paramgen_curve:prime256v1",
                     "-nodes",
                     "-days",
                     "2",
                     "-subj",
                     "/CN=localhost",
                     "-addext",
                     "subjectAltName=DNS:localhost",
                     "-keyout",
                     dir + "/" + name + ".key",
                     "-out",
                     dir + "/" + name + ".pem"};
        launch.quietStderr = true;
        if (!openssl.Start(launch)) return false;
        const int status = openssl.Wait(std::chrono::seconds(30));
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string Cert(const std::string& name) const { return dir + "/" + name + ".pem"; }
    std::string Key(const std::string& name) const { return dir + "/" + name + ".key"; }

    std::string dir;
    bool ready = false;
};

// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it, so this pointer must not be deleted here.
Certificates* certificates =
    static_cast<Certificates*>(::testing::AddGlobalTestEnvironment(new Certificates));

class TlsIntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without certificates the tests are skipped, whereas a server that does not start with
        // good certificates is a failure below.
        if (!certificates->ready) GTEST_SKIP() << "openssl could not make test certificates";
        // Started by the first test and then shared, as starting node for each test would be slow.
        if (!trusted_)
            trusted_.emplace(certificates->Cert("trusted"), certificates->Key("trusted"));
        if (!untrusted_) {
            untrusted_.emplace(certificates->Cert("untrusted"), certificates->Key("untrusted"));
        }
        ASSERT_GT(trusted_->Port(), 0);
        ASSERT_GT(untrusted_->Port(), 0);
    }
    static void TearDownTestSuite() {
        // Ends the servers with the suite and leaves the optionals empty, so a repeated run starts
        // new ones with the certificates of that run.
        trusted_.reset();
        untrusted_.reset();
    }

    // Waits for the callback and returns its result; a default result stands in when none came in
    // time.
    static HttpResult Post(const std::string& url) {
        std::optional<HttpResult> result;
        Http::Post(url, {{"k", "v"}}, [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(PollUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResult{});
    }

    /// "connect" or "error ..." for a socket to `url`.
    static std::string Connect(const std::string& url) {
        SocketIoOptions options;
        options.autoConnect = false;
        // A single attempt: with retries a later event could overwrite the first outcome.
        options.reconnection = false;
        SocketIoClient client(url, options);
        std::string outcome;
        client.OnConnect([&](const std::string&) { outcome = "connect"; });
        client.OnError([&](const std::string& message) { outcome = "error " + message; });
        client.Open();
        EXPECT_TRUE(PollUntil([&] { return !outcome.empty(); }));
        return outcome;
    }

    static std::string Url(const char* scheme, const char* host, int port, const char* path) {
        return std::string(scheme) + "://" + host + ":" + std::to_string(port) + path;
    }

    static inline std::optional<TlsServer> trusted_;
    static inline std::optional<TlsServer> untrusted_;
};

TEST_F(TlsIntegrationTest, HttpsToAVerifiedServerResponds) {
    const HttpResult result = Post(Url("https", "localhost", trusted_->Port(), "/user/login"));
    ASSERT_TRUE(result.responded) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "tls ok");
}

TEST_F(TlsIntegrationTest, HttpsToAnotherHostNameIsNoResponse) {
    // The certificate names "localhost", not the address.
    const HttpResult result = Post(Url("https", "127.0.0.1", trusted_->Port(), "/user/login"));
    EXPECT_FALSE(result.responded);
}

// The host name matches here, so the unknown authority is the one reason left to refuse.
TEST_F(TlsIntegrationTest, HttpsToAnUntrustedCertificateIsNoResponse) {
    const HttpResult result = Post(Url("https", "localhost", untrusted_->Port(), "/user/login"));
    EXPECT_FALSE(result.responded);
}

TEST_F(TlsIntegrationTest, WssToAVerifiedServerConnects) {
    // The socket client takes an https address as well as the wss one used in the next test.
    EXPECT_EQ(Connect(Url("https", "localhost", trusted_->Port(), "/socket.io/")), "connect");
}

TEST_F(TlsIntegrationTest, WssToAnotherHostNameFails) {
    EXPECT_EQ(Connect(Url("wss", "127.0.0.1", trusted_->Port(), "/socket.io/")),
              "error websocket error");
}

TEST_F(TlsIntegrationTest, WssToAnUntrustedCertificateFails) {
    // The same text as for a wrong host name: the event does not tell the two causes apart.
    EXPECT_EQ(Connect(Url("https", "localhost", untrusted_->Port(), "/socket.io/")),
              "error websocket error");
}

}  // namespace
