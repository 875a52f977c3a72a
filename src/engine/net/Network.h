#pragma once
// The network layer's frame hook. Every HTTP reply, socket event and acknowledgement of
// engine::net is delivered from inside Poll(), so game code sees them on the frame thread, in
// the order they completed, and never needs a lock. The layer starts no thread that game code
// can see (name resolution runs on a private helper thread whose results also arrive here).

namespace engine::net {

/// Runs every network completion that is ready, without waiting, then returns. The frame loop
/// calls it once per frame; tests call it in a loop while they wait for a reply.
void Poll();

}  // namespace engine::net
