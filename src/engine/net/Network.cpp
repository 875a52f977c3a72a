#include "engine/net/Network.h"

#include "engine/net/internal/Asio.h"
#include "engine/net/internal/Awaiting.h"

#include <algorithm>
#include <vector>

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

namespace {

// Every live Awaiting object. Touched only on the frame thread; never destroyed, like the
// context, because objects of static lifetime may unregister during exit.
std::vector<const Awaiting*>& Registry() {
    static auto* registry = new std::vector<const Awaiting*>();
    return *registry;
}

}  // namespace

Awaiting::Awaiting() {
    Registry().push_back(this);
}

Awaiting::~Awaiting() {
    std::vector<const Awaiting*>& registry = Registry();
    const auto found = std::find(registry.begin(), registry.end(), this);
    if (found != registry.end()) registry.erase(found);
}

}  // namespace internal

void Poll() {
    boost::asio::io_context& io = internal::IoContext();
    if (io.stopped()) io.restart();
    io.poll();
}

bool AwaitingReply() {
    const std::vector<const internal::Awaiting*>& registry = internal::Registry();
    return std::any_of(registry.begin(), registry.end(),
                       [](const internal::Awaiting* a) { return a->AwaitingReply(); });
}

void PollAndAwait(std::chrono::steady_clock::time_point deadline) {
    Poll();
    boost::asio::io_context& io = internal::IoContext();
    while (AwaitingReply() && std::chrono::steady_clock::now() < deadline) {
        // One completion (or the deadline), then whatever became ready with it.
        if (io.stopped()) io.restart();
        if (io.run_one_until(deadline) == 0) break;
        io.poll();
    }
}

}  // namespace engine::net
