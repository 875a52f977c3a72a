#pragma once
// Internal to engine/net: the one Asio context behind engine::net::Poll(). Game code includes
// Network.h, Http.h or SocketIoClient.h, never this header.

// Boost 1.74's Asio uses std::exchange in its coroutine support without including <utility>,
// which breaks under C++20 with g++ 12 unless <utility> comes first.
#include <utility>

#include <boost/asio/io_context.hpp>

namespace engine::net::internal {

/// The context that every socket, timer and resolver of the network layer runs on. It is only
/// ever polled from the frame thread (engine::net::Poll), never run.
boost::asio::io_context& IoContext();

}  // namespace engine::net::internal
