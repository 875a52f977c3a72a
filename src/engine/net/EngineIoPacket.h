#pragma once
// Engine.IO protocol 4 packets as they travel in WebSocket text frames: one packet per frame,
// a type digit followed by the packet's data. Pure functions, no I/O.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

enum class EngineIoPacketType : char {
    Open = '0',
    Close = '1',
    Ping = '2',
    Pong = '3',
    Message = '4',
    Upgrade = '5',
    Noop = '6',
};

struct EngineIoPacket {
    EngineIoPacketType type = EngineIoPacketType::Noop;
    std::string data;  ///< Everything after the type digit (a Socket.IO packet for Message).

    bool operator==(const EngineIoPacket&) const = default;
};

/// What the server's Open packet announces.
struct EngineIoHandshake {
    std::string sid;
    /// The server pings every pingInterval and drops a client that has not answered within
    /// pingTimeout; a client that hears no ping for their sum treats the server as gone.
    std::chrono::milliseconds pingInterval{0};
    std::chrono::milliseconds pingTimeout{0};
    std::uint64_t maxPayload = 0;
};

std::string EncodeEngineIoPacket(const EngineIoPacket& packet);

/// Reads one text frame. Returns nothing for an empty frame or an unknown type.
std::optional<EngineIoPacket> DecodeEngineIoPacket(std::string_view frame);

/// Reads the JSON data of an Open packet. Returns nothing unless "sid" is a non-empty text and
/// "pingInterval" and "pingTimeout" are positive whole numbers (each capped at one day).
std::optional<EngineIoHandshake> ParseEngineIoHandshake(std::string_view json);

}  // namespace engine::net
