#pragma once
// The device on a Linux desktop. Addresses open through `xdg-open`, started with posix_spawnp
// and an argument vector of exactly {"xdg-open", url}: no shell ever sees the address, so
// quotes, semicolons or `$(...)` in it are just characters. The network counts as reachable
// when some interface other than loopback is up and running with an IPv4 or IPv6 address
// (getifaddrs). Vibration is written to the log.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/device/DeviceServices.h"

namespace engine {

class PosixDeviceServices final : public DeviceServices {
public:
    /// Starts a program from an argument vector (argv[0] looked up on PATH) without waiting
    /// for it; false when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    /// One network interface as getifaddrs lists it (one entry per address).
    struct Interface {
        std::string name;
        /// IFF_* flags.
        unsigned flags = 0;
        /// AF_INET, AF_INET6, AF_PACKET, ... (AF_UNSPEC when the entry has no address).
        int family = 0;
    };

    /// `spawner` defaults to SpawnDetached; tests pass one that records the argument vector.
    explicit PosixDeviceServices(Spawner spawner = {});
    ~PosixDeviceServices() override;

    /// Refuses (logged) an address that Application::IsOpenableUrl refuses.
    void OpenURL(const std::string& url) override;
    NetworkReachability Reachability() override;
    void Vibrate() override;

    /// The argument vector that opens `url`.
    static std::vector<std::string> OpenerArgv(const std::string& url);
    /// posix_spawnp of argv with stdin from /dev/null and no other descriptor of ours
    /// inherited. The child is reaped later (see ReapChildren), never waited for.
    static bool SpawnDetached(const std::vector<std::string>& argv);
    /// Collects children that have exited, without blocking.
    static void ReapChildren();

    static NetworkReachability ReachabilityOf(std::span<const Interface> interfaces);
    static std::vector<Interface> ListInterfaces();

private:
    Spawner spawner_;
};

}  // namespace engine
