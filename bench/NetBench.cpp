// Socket.IO acknowledgement speed: the engine's client against the official JavaScript client
// (bench/net_bench_client.js), both talking to the same development back end in the same run.
// Round trip: one event at a time, median and 99th percentile. Throughput: bursts of events in
// flight at once, acknowledgements per second. The last benchmark prints the ratios.
//
//     ./build/bench --benchmark_filter=Net

// The bench target builds bench/ only: it compiles the integration fixture in from here.
#ifndef ORVAN_DEVSERVER_DIR
#define ORVAN_DEVSERVER_DIR ORVAN_SOURCE_DIR "/devserver"
#endif
#include "integration/ChildProcess.h"
#include "integration/DevServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "engine/net/Network.h"
#include "engine/net/SocketIoClient.h"
#include "engine/util/Log.h"

namespace {

using engine::net::SocketIoAck;
using engine::net::SocketIoClient;
using engine::net::SocketIoOptions;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// These three counts also reach the JavaScript client through its environment, so changing one
// here changes the work asked of both sides.
constexpr int kRoundTrips = 2000;
constexpr int kBurst = 1000;
constexpr int kBursts = 5;
// An event the server answers at once (its reply says the event is unknown): what is measured
// is the clients and the wire, not the game's request handling.
constexpr const char* kEvent = "reqBenchEcho";

// Zero means not measured: the ratio benchmark refuses to divide when either median is still zero.
struct Figures {
    double p50us = 0;
    double p99us = 0;
    double acksPerSecond = 0;
};

// State shared by the benchmarks below, which run in registration order and leave their figures
// here for the ratio at the end. Members are destroyed in reverse order, so the client goes before
// the server it talks to.
struct Bench {
    std::unique_ptr<integration::DevServer> server;
    std::optional<integration::DevServer::Identity> identity;
    std::unique_ptr<SocketIoClient> client;
    Figures ours;
    std::optional<Figures> official;

    // Built on first use and kept until the process exits, so one server and one sign-in serve
    // every benchmark.
    static Bench& Get() {
        static Bench bench;
        return bench;
    }

    // Must return true before Client is called or identity is read. The server pointer is set even
    // when the start fails, so later benchmarks skip at once instead of trying to start it again.
    bool Ready(benchmark::State& state) {
        if (!server) {
            engine::log::SetConsoleEnabled(false);
            server = std::make_unique<integration::DevServer>();
            if (server->Running()) identity = server->SignIn("device-bench");
        }
        if (!server->Running() || !identity) {
            state.SkipWithError("the development back end did not start");
            return false;
        }
        return true;
    }

    // Reuses the live connection, or replaces a missing or dropped one. Callers do this ahead of
    // their timed loop, so connecting and warming up stay out of the figures.
    SocketIoClient* Client(benchmark::State& state) {
        if (client && client->Connected()) return client.get();
        SocketIoOptions options;
        options.autoConnect = false;
        options.query = {{"iUserId", identity->userId}, {"sAuthToken", identity->token}};
        client = std::make_unique<SocketIoClient>(server->BaseUrl() + "socket.io/", options);
        client->Open();
        // Connecting makes progress through Poll, so this thread has to keep polling. The deadline
        // turns a connection that never opens into a skipped benchmark.
        const auto limit = Clock::now() + std::chrono::seconds(10);
        while (!client->Connected() && Clock::now() < limit) engine::net::Poll();
        if (!client->Connected()) {
            state.SkipWithError("the engine's client did not connect");
            return nullptr;
        }
        for (int i = 0; i < 100; ++i) RoundTrip(*client);  // warm-up
        return client.get();
    }

    // Sends one event and polls until its callback has run. The callback writes to this function's
    // locals by reference, so returning earlier would leave it with dangling references. The
    // result tells a real acknowledgement from a callback that reports failure.
    static bool RoundTrip(SocketIoClient& socket) {
        bool done = false;
        bool acknowledged = false;
        socket.Emit(kEvent, json{{"nScore", 1234}, {"sName", "bench"}},
                    [&](const SocketIoAck& ack) {
                        done = true;
                        acknowledged = ack.acknowledged;
                    });
        // Polled without sleeping, as a frame loop without a frame cap would.
        while (!done) engine::net::Poll();
        return acknowledged;
    }
};

// Takes its own copy to sort, leaving the caller's samples in order. With 2000 samples, 0.5 picks
// index 1000 and 0.99 picks index 1980; the clamp keeps p = 1 on the last element. The list must
// not be empty, as size() - 1 would wrap around.
double Percentile(std::vector<double> sorted, double p) {
    std::sort(sorted.begin(), sorted.end());
    const auto index = std::min(sorted.size() - 1, static_cast<size_t>(p * double(sorted.size())));
    return sorted[index];
}

void BM_NetAckRoundTrip_Engine(benchmark::State& state) {
    Bench& bench = Bench::Get();
    if (!bench.Ready(state)) return;
    SocketIoClient* socket = bench.Client(state);
    if (!socket) return;
    std::vector<double> micros;
    micros.reserve(kRoundTrips);
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!Bench::RoundTrip(*socket)) {
            state.SkipWithError("an acknowledgement failed");
            return;
        }
        // The span covers building the JSON payload and sending it as well as the wait for the
        // reply.
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    bench.ours.p50us = Percentile(micros, 0.5);
    bench.ours.p99us = Percentile(micros, 0.99);
    state.counters["p50_us"] = bench.ours.p50us;
    state.counters["p99_us"] = bench.ours.p99us;
}
// The fixed iteration count gives exactly as many samples as were reserved, so the vector never
// reallocates between measurements.
BENCHMARK(BM_NetAckRoundTrip_Engine)->Iterations(kRoundTrips)->Unit(benchmark::kMicrosecond);

void BM_NetAcksPerSecond_Engine(benchmark::State& state) {
    Bench& bench = Bench::Get();
    if (!bench.Ready(state)) return;
    SocketIoClient* socket = bench.Client(state);
    if (!socket) return;
    long acks = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Each burst has its own counter, captured by reference in its callbacks. The loop below
        // drains the whole burst before the counter goes out of scope.
        int done = 0;
        const auto start = Clock::now();
        for (int i = 0; i < kBurst; ++i) {
            socket->Emit(kEvent, json{{"nScore", 1234}, {"sName", "bench"}},
                         [&](const SocketIoAck&) { ++done; });
        }
        while (done < kBurst) engine::net::Poll();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        acks += kBurst;
    }
    // Total over all bursts, not a mean of rates: 5 bursts of 1000 taking 0.25 s together give
    // 20000 per second.
    bench.ours.acksPerSecond = double(acks) / seconds;
    state.counters["acks_per_s"] = bench.ours.acksPerSecond;
}
BENCHMARK(BM_NetAcksPerSecond_Engine)->Iterations(kBursts)->Unit(benchmark::kMillisecond);

// The child process measures itself and prints one line of JSON. The benchmark's own time
// therefore includes starting node, while the counters hold only what the child reported.
void BM_NetOfficialClient(benchmark::State& state) {
    Bench& bench = Bench::Get();
    if (!bench.Ready(state)) return;
    for (auto _ : state) {
        integration::ChildProcess node;
        integration::ChildProcess::LaunchOptions launch;
        launch.program = "node";
        launch.args = {std::string(ORVAN_SOURCE_DIR) + "/bench/net_bench_client.js"};
        // Same server, user, event and counts as the engine's benchmarks, so that the two sets of
        // figures compare.
        launch.env = {{"ORVAN_DEVSERVER_DIR", ORVAN_DEVSERVER_DIR},
                    {"ORVAN_BASE_URL", bench.server->BaseUrl()},
                    {"ORVAN_USER_ID", bench.identity->userId},
                    {"ORVAN_TOKEN", bench.identity->token},
                    {"ORVAN_ROUND_TRIPS", std::to_string(kRoundTrips)},
                    {"ORVAN_BURST", std::to_string(kBurst)},
                    {"ORVAN_BURSTS", std::to_string(kBursts)},
                    {"ORVAN_EVENT", kEvent}};
        if (!node.Start(launch)) {
            state.SkipWithError("cannot start node");
            return;
        }
        const std::optional<std::string> line = node.ReadLine(std::chrono::seconds(120));
        node.Wait(std::chrono::seconds(5));
        // Parsing without exceptions: a timeout gives null and malformed text gives a discarded
        // value, and both fail the object check below.
        const json figures = line ? json::parse(*line, nullptr, false) : json();
        if (!figures.is_object()) {
            state.SkipWithError("the official client reported nothing");
            return;
        }
        // A missing key becomes 0.
        bench.official = Figures{figures.value("p50_us", 0.0), figures.value("p99_us", 0.0),
                                 figures.value("acks_per_s", 0.0)};
    }
    state.counters["p50_us"] = bench.official->p50us;
    state.counters["p99_us"] = bench.official->p99us;
    state.counters["acks_per_s"] = bench.official->acksPerSecond;
}
BENCHMARK(BM_NetOfficialClient)->Iterations(1)->Unit(benchmark::kMillisecond);

// Engine figure over official figure: below 1 is faster for times, above 1 for throughput.
void BM_NetRatio_EngineOverOfficial(benchmark::State& state) {
    Bench& bench = Bench::Get();
    for (auto _ : state) {
    }
    // Reached with empty figures when a filter left out the earlier benchmarks or when they were
    // skipped.
    if (!bench.official || bench.official->p50us <= 0 || bench.ours.p50us <= 0) {
        state.SkipWithError("run the engine and official benchmarks first");
        return;
    }
    // For example, medians of 120 us against 150 us give 0.80, and 30000 against 20000
    // acknowledgements per second give 1.50.
    const double p50 = bench.ours.p50us / bench.official->p50us;
    const double p99 = bench.ours.p99us / bench.official->p99us;
    const double rate = bench.ours.acksPerSecond / bench.official->acksPerSecond;
    state.counters["p50_ratio"] = p50;
    state.counters["p99_ratio"] = p99;
    state.counters["acks_per_s_ratio"] = rate;
    std::printf(
        "\nSocket.IO acknowledgements, engine vs official client:\n"
        "  round trip median  %8.1f us vs %8.1f us  (ratio %.2f)\n"
        "  round trip p99     %8.1f us vs %8.1f us  (ratio %.2f)\n"
        "  acks per second    %8.0f    vs %8.0f     (ratio %.2f)\n\n",
        bench.ours.p50us, bench.official->p50us, p50, bench.ours.p99us, bench.official->p99us, p99,
        bench.ours.acksPerSecond, bench.official->acksPerSecond, rate);
    // Drops the connection while the server still exists; a later call to Client would open and
    // warm up a new one.
    bench.client.reset();
}
BENCHMARK(BM_NetRatio_EngineOverOfficial)->Iterations(1);

}  // namespace
