/*
 * Converts Socket.IO packets to text and back. Decoding walks the text once from left to right
 * (type digit, namespace, acknowledgement id, JSON), and each stage leaves the index where the
 * next one begins. The parts are checked against the type only after the split, so a caller gets a
 * packet whose shape fits its type, or nothing. Encoding makes no such checks and writes what it
 * is given.
 */
#include "engine/net/SocketIoPacket.h"

#include "engine/net/JsonText.h"

#include <array>

namespace engine::net {
namespace {

constexpr std::array<std::string_view, 6> kReservedEvents = {
    "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};

// An id of more digits could not round-trip through the JavaScript peer's numbers.
constexpr std::size_t kMaxIdDigits = 15;

std::optional<SocketIoPacket> Reject(std::string* error, const char* message) {
    if (error) *error = message;
    return std::nullopt;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsEventName(const nlohmann::json& first) {
    if (first.is_number()) return true;
    if (!first.is_string()) return false;
    const auto& name = first.get_ref<const std::string&>();
    for (std::string_view reserved : kReservedEvents) {
        if (name == reserved) return false;
    }
    return true;
}

// Absent data and a JSON null differ: a present null is neither an object nor absent, so it fails
// for Connect and Disconnect alike.
bool HasValidData(SocketIoPacketType type, const std::optional<nlohmann::json>& data) {
    switch (type) {
        case SocketIoPacketType::Connect:
            return !data || data->is_object();
        case SocketIoPacketType::Disconnect:
            return !data;
        case SocketIoPacketType::ConnectError:
            return data && (data->is_string() || data->is_object());
        case SocketIoPacketType::Event:
            // The emptiness test must come before front(), which is undefined on an empty array.
            // The limit counts the name too, so an event has room for 99 arguments after it.
            return data && data->is_array() && !data->empty() &&
                   data->size() <= kMaxSocketIoArguments && IsEventName(data->front());
        case SocketIoPacketType::Ack:
            return data && data->is_array() && data->size() <= kMaxSocketIoArguments;
        case SocketIoPacketType::BinaryEvent:
        case SocketIoPacketType::BinaryAck:
            return false;
    }
    return false;
}

}  // namespace

std::string EncodeSocketIoPacket(const SocketIoPacket& packet) {
    std::string text(1, static_cast<char>('0' + static_cast<int>(packet.type)));
    // The comma ends the namespace; without it the id digits would be read as part of the name.
    // Event 12 in "/chat" starts "2/chat,12[".
    if (!packet.nsp.empty() && packet.nsp != "/") {
        text += packet.nsp;
        text += ',';
    }
    if (packet.id) text += std::to_string(*packet.id);
    if (packet.data) {
        text += packet.data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return text;
}

SocketIoPacket MakeSocketIoEvent(std::string_view name, const nlohmann::json& payload,
                                 std::optional<std::uint64_t> ackId) {
    // An array payload is appended as one argument, not spread: [1,2] gives ["name",[1,2]].
    nlohmann::json data = nlohmann::json::array({std::string(name)});
    if (!payload.is_null()) data.push_back(payload);
    return SocketIoPacket{SocketIoPacketType::Event, "/", ackId, std::move(data)};
}

std::optional<SocketIoPacket> DecodeSocketIoPacket(std::string_view text, std::string* error) {
    if (text.empty()) return Reject(error, "empty packet");
    if (!IsDigit(text[0]) || text[0] > '6') return Reject(error, "unknown packet type");
    SocketIoPacket packet;
    packet.type = static_cast<SocketIoPacketType>(text[0] - '0');
    if (packet.type == SocketIoPacketType::BinaryEvent ||
        packet.type == SocketIoPacketType::BinaryAck) {
        return Reject(error, "binary packets are not supported");
    }
    std::size_t i = 1;

    // Without a comma the namespace takes the rest of the text: "0/chat" has neither id nor data.
    if (i < text.size() && text[i] == '/') {
        const std::size_t comma = text.find(',', i);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        packet.nsp = std::string(text.substr(i, end - i));
        i = comma == std::string_view::npos ? text.size() : comma + 1;
    }

    // In "212[\"name\"]" the index moves from 1 to 3, giving id 12 and data from "[" on.
    const std::size_t idStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i > idStart) {
        // Fifteen digits stay below 2^53 and fit 64 bits, so stoull cannot throw here.
        if (i - idStart > kMaxIdDigits) return Reject(error, "acknowledgement id too long");
        packet.id = std::stoull(std::string(text.substr(idStart, i - idStart)));
    }

    if (i < text.size()) {
        packet.data = ParseJsonText(text.substr(i));
        if (!packet.data) return Reject(error, "malformed JSON data");
    }
    if (packet.id && packet.type != SocketIoPacketType::Event &&
        packet.type != SocketIoPacketType::Ack) {
        return Reject(error, "acknowledgement id on a packet that takes none");
    }
    if (packet.type == SocketIoPacketType::Ack && !packet.id) {
        return Reject(error, "acknowledgement without an id");
    }
    if (!HasValidData(packet.type, packet.data)) return Reject(error, "invalid payload");
    return packet;
}

}  // namespace engine::net
