#pragma once
// The message connection under the Socket.IO client: one text message per Engine.IO packet.
// The client talks to this interface so that its protocol handling can be exercised without a
// network; MakeWebSocketTransport() gives the real one.

#include <functional>
#include <memory>
#include <string>

#include "engine/net/Url.h"

namespace engine::net {

/// What a transport reports to its owner, always from inside Poll().
struct TransportEvents {
    /// The connection is up and messages may be sent.
    std::function<void()> opened;
    /// One text message arrived.
    std::function<void(const std::string& message)> received;
    /// The connection failed to open or ended (`detail` says how, for the log). Nothing is
    /// reported after it.
    std::function<void(const std::string& detail)> closed;
};

class Transport {
public:
    virtual ~Transport() = default;
    /// Starts connecting to `url` (ws or wss; its query is part of the request). Called once.
    virtual void Open(const Url& url, TransportEvents events) = 0;
    /// Queues one text message; messages go out in order once the connection is open.
    virtual void Send(std::string message) = 0;
    /// Ends the connection (politely when it is open). No event is reported after this call.
    virtual void Close() = 0;
};

using TransportFactory = std::function<std::shared_ptr<Transport>()>;

}  // namespace engine::net
