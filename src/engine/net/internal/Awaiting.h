#pragma once
// Internal to engine/net: what the network layer is waiting for. Requests, connections and
// acknowledgements register here while they exist, so that engine::net::AwaitingReply() can
// tell a frame loop whether blocking on the network would bring anything.

namespace engine::net::internal {

/// Base of a network object that can be waiting on the other side. It is counted by
/// AwaitingReply() from construction to destruction, whenever its own AwaitingReply() is true.
class Awaiting {
public:
    Awaiting();
    virtual ~Awaiting();
    Awaiting(const Awaiting&) = delete;
    Awaiting& operator=(const Awaiting&) = delete;

    /// True while a reply, a connection or a time-out of this object is still to come.
    virtual bool AwaitingReply() const = 0;
};

}  // namespace engine::net::internal
