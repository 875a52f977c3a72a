/*
 * Converts Engine.IO packets to and from text frames, one type character followed by the payload,
 * and reads the JSON handshake that sets up a session. Input that does not fit gives nullopt
 * rather than an exception or a half-filled result.
 */
#include "engine/net/EngineIoPacket.h"

#include "engine/net/JsonText.h"

namespace engine::net {

std::string EncodeEngineIoPacket(const EngineIoPacket& packet) {
    std::string frame;
    frame.reserve(packet.data.size() + 1);
    frame += static_cast<char>(packet.type);
    frame += packet.data;
    return frame;
}

// "4hi" becomes type '4' with data "hi"; a lone "2" is valid and has empty data.
std::optional<EngineIoPacket> DecodeEngineIoPacket(std::string_view frame) {
    if (frame.empty() || frame[0] < '0' || frame[0] > '6') return std::nullopt;
    return EngineIoPacket{static_cast<EngineIoPacketType>(frame[0]), std::string(frame.substr(1))};
}

std::optional<EngineIoHandshake> ParseEngineIoHandshake(std::string_view json) {
    const std::optional<nlohmann::json> value = ParseJsonText(json);
    if (!value || !value->is_object()) return std::nullopt;
    const auto sid = value->find("sid");
    const auto interval = value->find("pingInterval");
    const auto timeout = value->find("pingTimeout");
    if (sid == value->end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    constexpr std::int64_t kOneDayMs = 24 * 60 * 60 * 1000;
    // Accepts whole positive milliseconds and caps them at one day: 25000 stays 25000, 100000000
    // becomes 86400000, while 0, -5 and 2.5 are refused.
    auto readMs = [&](nlohmann::json::const_iterator it) -> std::optional<std::int64_t> {
        if (it == value->end() || !it->is_number_integer()) return std::nullopt;
        // Unsigned values are compared before the cast, since one above the int64 range would
        // otherwise turn negative and miss the cap.
        if (it->is_number_unsigned()) {
            const auto ms = it->get<std::uint64_t>();
            if (ms == 0) return std::nullopt;
            return ms > static_cast<std::uint64_t>(kOneDayMs) ? kOneDayMs
                                                              : static_cast<std::int64_t>(ms);
        }
        const auto ms = it->get<std::int64_t>();
        if (ms <= 0) return std::nullopt;
        return ms > kOneDayMs ? kOneDayMs : ms;
    };
    const auto intervalMs = readMs(interval);
    const auto timeoutMs = readMs(timeout);
    if (!intervalMs || !timeoutMs) return std::nullopt;

    EngineIoHandshake handshake;
    handshake.sid = sid->get<std::string>();
    handshake.pingInterval = std::chrono::milliseconds(*intervalMs);
    handshake.pingTimeout = std::chrono::milliseconds(*timeoutMs);
    // Optional, unlike the fields above: if it is absent or not an unsigned integer, the handshake
    // still succeeds and keeps the member's default.
    const auto maxPayload = value->find("maxPayload");
    if (maxPayload != value->end() && maxPayload->is_number_unsigned()) {
        handshake.maxPayload = maxPayload->get<std::uint64_t>();
    }
    return handshake;
}

}  // namespace engine::net
