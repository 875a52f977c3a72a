#pragma once
// The network layer's frame hook. Every HTTP reply, socket event and acknowledgement of
// engine::net is delivered from inside Poll() or PollAndAwait(), so game code sees them on the
// frame thread, in the order they completed, and never needs a lock. The layer starts no thread
// that game code can see (name resolution runs on a private helper thread whose results also
// arrive here).

#include <chrono>

namespace engine::net {

/// Runs every network completion that is ready, without waiting, then returns. The frame loop
/// calls it once per frame; tests call it in a loop while they wait for a reply.
void Poll();

/// True while something of the network layer waits on the other side: an HTTP request in
/// flight, a socket connecting or waiting to reconnect, an acknowledgement still to come. Only
/// then can blocking on the network bring anything before a time-out.
bool AwaitingReply();

/// Poll(), and then, while AwaitingReply() and `deadline` (steady clock) is still ahead,
/// blocks the frame thread for further completions and runs them as they come. Returns once
/// nothing is awaited any more or the deadline has passed; a past deadline makes it Poll().
/// A loop on a virtual clock uses it to spend wall time only on replies the game waits for.
void PollAndAwait(std::chrono::steady_clock::time_point deadline);

}  // namespace engine::net
