#pragma once
// Socket.IO protocol 5 packets (the payload of an Engine.IO Message packet): a type digit, the
// namespace when it is not "/", the acknowledgement id when there is one, then JSON data.
// Examples: "40" connect, "40{\"sid\":\"x\"}" connected, "42[\"name\",{}]" event,
// "4212[\"name\",{}]" event asking for acknowledgement 12, "4312[{}]" that acknowledgement,
// "44{\"message\":\"refused\"}" connect error. Pure functions, no I/O.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::net {

enum class SocketIoPacketType {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

struct SocketIoPacket {
    SocketIoPacketType type = SocketIoPacketType::Event;
    std::string nsp = "/";
    std::optional<std::uint64_t> id;     ///< Acknowledgement id of an Event or Ack.
    std::optional<nlohmann::json> data;  ///< Absent when the packet carries no data.

    bool operator==(const SocketIoPacket&) const = default;
};

/// Most arguments an Event or Ack may carry (the official parser's limit).
inline constexpr std::size_t kMaxSocketIoArguments = 100;

/// Encodes a packet. Text in `data` that is not valid UTF-8 is replaced, never thrown over.
std::string EncodeSocketIoPacket(const SocketIoPacket& packet);

/// Builds the packet of an event: data is ["name", payload], or ["name"] when the payload is
/// null.
SocketIoPacket MakeSocketIoEvent(std::string_view name, const nlohmann::json& payload,
                                 std::optional<std::uint64_t> ackId = std::nullopt);

/// Decodes a packet and checks that its data has the shape its type requires: Connect an
/// object or nothing, Disconnect nothing, ConnectError a text or an object, Event a non-empty
/// array whose first element is an event name (a text other than the reserved "connect",
/// "connect_error", "disconnect", "disconnecting", "newListener", "removeListener", or a
/// number), Ack an array. Binary packets (attachments in separate frames) are not supported
/// and are rejected. Returns nothing, with the reason in `error` when given, for anything else.
std::optional<SocketIoPacket> DecodeSocketIoPacket(std::string_view text,
                                                   std::string* error = nullptr);

}  // namespace engine::net
