/*
 * Opens addresses, judges the network and logs vibrations on a Linux desktop. An address passes
 * the IsOpenableUrl check, becomes an argument vector and goes to the spawner, which by default
 * starts a detached child. Started children go into one process-wide list, guarded by a mutex, and
 * stay there until a later ReapChildren finds them finished. Reachability takes a fresh interface
 * listing on every call and classifies it by flags and address family, without sending anything.
 */
#include "engine/device/PosixDeviceServices.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/device/Application.h"
#include "engine/util/Log.h"

extern char** environ;

namespace engine {

namespace {

// Children started and not yet collected.
std::vector<pid_t>& Children() {
    // Shared by every instance, because SpawnDetached and ReapChildren are static. Hold
    // ChildrenMutex for as long as the returned reference is used.
    static std::vector<pid_t> children;
    return children;
}
std::mutex& ChildrenMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

PosixDeviceServices::PosixDeviceServices(Spawner spawner) : spawner_(std::move(spawner)) {
    // An empty std::function throws when called, so the default is filled in here and OpenURL can
    // call spawner_ unchecked.
    if (!spawner_) spawner_ = &PosixDeviceServices::SpawnDetached;
}

PosixDeviceServices::~PosixDeviceServices() {
    // One non-blocking pass: a child still running is neither waited for nor stopped, and its pid
    // stays in the list.
    ReapChildren();
}

std::vector<std::string> PosixDeviceServices::OpenerArgv(const std::string& url) {
    return {"xdg-open", url};
}

void PosixDeviceServices::OpenURL(const std::string& url) {
    // Collecting here, before a new child starts, keeps finished openers from piling up as zombies
    // over a long session.
    ReapChildren();
    // Application::OpenURL checked already; this implementation may also be called directly.
    if (!Application::IsOpenableUrl(url)) {
        log::Warning("OpenURL refused an address that is not http, https or mailto");
        return;
    }
    // Only a failed start is reported. What xdg-open does afterwards goes unnoticed, since
    // ReapChildren discards its exit status.
    if (!spawner_(OpenerArgv(url))) log::Error("OpenURL could not start xdg-open");
}

bool PosixDeviceServices::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The pointers borrow the strings in argv, which must stay unchanged until posix_spawnp
    // returns. The cast only satisfies the char* signature.
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The exec family finds the end of the arguments by this null pointer, hence the extra slot
    // reserved above.
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    if (posix_spawnattr_init(&attr) != 0) {
        // From here on, every way out has to destroy whatever was initialised before it.
        posix_spawn_file_actions_destroy(&actions);
        return false;
    }
    // The child reads nothing of ours and inherits no socket or database descriptor.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes descriptor 3 and everything above it; standard output and error stay shared with the
    // game.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
    // Default signal handling and an empty mask (whatever the game ignores or blocks), in a
    // session of its own so that stopping the game does not take the browser down with it.
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    // The signal sets stored above take effect only when their flags are set here.
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    posix_spawnattr_setflags(&attr, flags);

    pid_t pid = 0;
    // posix_spawnp returns the error number itself instead of setting errno, so rc is what
    // strerror gets below.
    const int rc = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log::Warning("Could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    std::lock_guard lock(ChildrenMutex());
    // Recorded only after a successful start, so the list never holds a pid that was not ours to
    // wait for.
    Children().push_back(pid);
    return true;
}

void PosixDeviceServices::ReapChildren() {
    std::lock_guard lock(ChildrenMutex());
    // Waits on each recorded pid, not on -1, so children started elsewhere in the process keep
    // their exit status for their own owners.
    std::erase_if(Children(), [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 while the child runs, which keeps the entry. The pid itself means it was
        // collected just now, and a negative result, such as ECHILD, means there is nothing left
        // to collect, so both drop the entry.
        return r == pid || r < 0;
    });
}

NetworkReachability PosixDeviceServices::Reachability() {
    const auto interfaces = ListInterfaces();
    return ReachabilityOf(interfaces);
}

// One matching entry is enough. With lo (AF_INET) and a running eth0 listed as AF_PACKET and
// AF_INET, lo is skipped for its loopback flag, the AF_PACKET entry does not count, and the
// AF_INET entry decides. ReachableViaCarrierDataNetwork is never returned here.
NetworkReachability PosixDeviceServices::ReachabilityOf(std::span<const Interface> interfaces) {
    for (auto& i : interfaces) {
        if (i.flags & IFF_LOOPBACK) continue;
        if (!(i.flags & IFF_UP) || !(i.flags & IFF_RUNNING)) continue;
        if (i.family == AF_INET || i.family == AF_INET6)
            return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

std::vector<PosixDeviceServices::Interface> PosixDeviceServices::ListInterfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        log::Warning(std::string("Could not list network interfaces: ") + std::strerror(errno));
        // The empty list makes Reachability report NotReachable.
        return out;
    }
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        Interface entry;
        entry.name = i->ifa_name ? i->ifa_name : "";
        entry.flags = i->ifa_flags;
        // getifaddrs may list an interface without an address, so the pointer is tested before its
        // family is read.
        entry.family = i->ifa_addr ? i->ifa_addr->sa_family : AF_UNSPEC;
        out.push_back(std::move(entry));
    }
    // Frees the whole list at once; the entries in out hold their own copies of the names.
    freeifaddrs(list);
    return out;
}

void PosixDeviceServices::Vibrate() {
    log::Info("Vibrate");
}

}  // namespace engine
