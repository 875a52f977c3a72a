#pragma once
// A scripted server side under the Socket.IO client, for unit tests of the socket manager and
// the request objects: WebSocketManager::transportFactory = server.Factory(). Everything the
// test makes the server do is delivered to the client at once, on the test's thread.

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/Transport.h"

namespace online_testing {

inline constexpr const char* kHandshake =
    R"(0{"sid":"engine-sid","upgrades":[],"pingInterval":600000,"pingTimeout":600000,)"
    R"("maxPayload":1000000})";

/// One connection as the server sees it.
class FakeTransport : public engine::net::Transport {
public:
    void Open(const engine::net::Url& url, engine::net::TransportEvents events) override {
        this->url = url;
        events_ = std::move(events);
    }
    void Send(std::string message) override { sent.push_back(std::move(message)); }
    void Close() override {
        closed = true;
        events_ = engine::net::TransportEvents{};
    }

    /// Accepts the connection and its Socket.IO connect request.
    void Connect(const std::string& sid = "socket-sid") {
        if (auto opened = events_.opened) opened();
        Receive(kHandshake);
        Receive("40{\"sid\":\"" + sid + "\"}");
    }
    /// Refuses the Socket.IO connect request, as the back end does for a bad token.
    void Refuse(const std::string& message = "unauthorized") {
        if (auto opened = events_.opened) opened();
        Receive(kHandshake);
        Receive("44{\"message\":\"" + message + "\"}");
    }
    void Receive(const std::string& message) {
        if (auto received = events_.received) received(message);
    }
    /// The connection breaks.
    void Drop(const std::string& detail = "connection lost") {
        auto closedEvent = std::move(events_.closed);
        events_ = engine::net::TransportEvents{};
        if (closedEvent) closedEvent(detail);
    }
    /// Pushes an event to the client.
    void Push(const std::string& event, const nlohmann::json& payload) {
        Receive("42" + nlohmann::json::array({event, payload}).dump());
    }

    struct Event {
        std::optional<uint64_t> ackId;
        std::string name;
        /// The payload as it was on the wire (key order included); empty when there was none.
        std::string payloadText;
    };
    /// Every event the client sent, in order.
    std::vector<Event> Events() const {
        std::vector<Event> out;
        for (const std::string& message : sent) {
            if (message.rfind("42", 0) != 0) continue;
            size_t pos = 2;
            Event e;
            if (pos < message.size() && std::isdigit(static_cast<unsigned char>(message[pos]))) {
                uint64_t id = 0;
                while (pos < message.size() &&
                       std::isdigit(static_cast<unsigned char>(message[pos]))) {
                    id = id * 10 + static_cast<uint64_t>(message[pos] - '0');
                    ++pos;
                }
                e.ackId = id;
            }
            const auto args = nlohmann::ordered_json::parse(message.substr(pos), nullptr, false);
            if (!args.is_array() || args.empty()) continue;
            e.name = args[0].get<std::string>();
            if (args.size() > 1) e.payloadText = args[1].dump();
            out.push_back(std::move(e));
        }
        return out;
    }
    /// Acknowledges the event with acknowledgement `id`, passing `reply`.
    void Ack(uint64_t id, const nlohmann::json& reply) {
        Receive("43" + std::to_string(id) + nlohmann::json::array({reply}).dump());
    }
    /// Acknowledges the last event the client sent.
    void AckLast(const nlohmann::json& reply) {
        const auto events = Events();
        if (!events.empty() && events.back().ackId) Ack(*events.back().ackId, reply);
    }

    engine::net::Url url;
    std::vector<std::string> sent;
    bool closed = false;

private:
    engine::net::TransportEvents events_;
};

/// Every connection the client opened, in order.
struct FakeSocketServer {
    std::vector<std::shared_ptr<FakeTransport>> connections;

    engine::net::TransportFactory Factory() {
        return [this] {
            auto transport = std::make_shared<FakeTransport>();
            connections.push_back(transport);
            return transport;
        };
    }
    FakeTransport& Last() { return *connections.back(); }
};

}  // namespace online_testing
