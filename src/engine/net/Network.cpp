#include "engine/net/Network.h"

#include "engine/net/internal/Asio.h"

#include <boost/asio/executor_work_guard.hpp>

namespace engine::net {
namespace internal {

boost::asio::io_context& IoContext() {
    // Created on first use and deliberately never destroyed: sockets and timers held by game
    // objects with static lifetime may outlive any destruction order we could pick.
    struct Context {
        boost::asio::io_context io;
        // Without outstanding work poll() marks the context stopped, after which nothing
        // posted later would run until restart(); the guard keeps it alive for good.
        boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard =
            boost::asio::make_work_guard(io);
    };
    static Context* context = new Context();
    return context->io;
}

}  // namespace internal

void Poll() {
    boost::asio::io_context& io = internal::IoContext();
    if (io.stopped()) io.restart();
    io.poll();
}

}  // namespace engine::net
