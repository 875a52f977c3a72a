#pragma once
// The WebSocket transport of the Socket.IO client (ws and wss). wss verifies the server's
// certificate against the system's trusted authorities and checks that it names the host.

#include <memory>

#include "engine/net/Transport.h"

namespace engine::net {

/// A new, unopened WebSocket transport.
std::shared_ptr<Transport> MakeWebSocketTransport();

}  // namespace engine::net
