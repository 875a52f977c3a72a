// libFuzzer target for everything the network layer reads from a server: Engine.IO frames,
// the handshake, Socket.IO packets and HTTP replies (fed in pieces, as a connection would cut
// them), plus addresses. Decoding must never crash, and what decodes must encode back to
// something that decodes to the same packet.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/net/EngineIoPacket.h"
#include "engine/net/HttpReplyReader.h"
#include "engine/net/SocketIoPacket.h"
#include "engine/net/Url.h"

namespace {

using namespace engine::net;

void CheckSocketIo(std::string_view text) {
    std::string error;
    const auto packet = DecodeSocketIoPacket(text, &error);
    if (!packet) {
        if (error.empty()) std::abort();
        return;
    }
    const std::string encoded = EncodeSocketIoPacket(*packet);
    const auto again = DecodeSocketIoPacket(encoded);
    if (!again || !(*again == *packet)) std::abort();
}

void CheckHttp(std::string_view bytes, std::uint8_t pieceSize) {
    HttpReplyReader reader(64 * 1024);
    const std::size_t step = pieceSize == 0 ? bytes.size() + 1 : pieceSize;
    HttpReplyReader::State state = HttpReplyReader::State::Incomplete;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        state = reader.Feed(bytes.substr(at, step));
    }
    state = reader.FinishAtEnd();
    if (state == HttpReplyReader::State::Complete) {
        const int status = reader.Reply().status;
        if (status < 100 || status > 999) std::abort();
        if (reader.Reply().body.size() > 64 * 1024) std::abort();
    } else if (state == HttpReplyReader::State::Failed && reader.Error().empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::uint8_t selector = data[0];

    if (const auto frame = DecodeEngineIoPacket(text)) {
        if (EncodeEngineIoPacket(*frame) != text) std::abort();
        if (frame->type == EngineIoPacketType::Open) ParseEngineIoHandshake(frame->data);
        if (frame->type == EngineIoPacketType::Message) CheckSocketIo(frame->data);
    }
    CheckSocketIo(text);
    CheckHttp(text, selector);
    if (const auto url = ParseUrl(text)) {
        if (url->host.empty() || url->port == 0) std::abort();
        ParseUrl(url->scheme + "://" + url->HostHeader() + url->Target());
    }
    return 0;
}
