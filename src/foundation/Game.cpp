/*
 * Probes whether the network can be reached, and provides small static helpers for switches,
 * counters, stored settings and time texts. IsConnectedToInternet fixes one deadline and hands it
 * first to Resolve for the name lookup, then to ConnectOnce for the addresses found, so both
 * stages draw on the same time budget. A lookup that cannot be cancelled is parked in a static
 * list, which the next probe sweeps before it starts. Switches and counters live in static fields,
 * while the settings accessors go straight to PlayerPrefs under the caller's key.
 */
#include "foundation/Game.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/Json.h"
#include "engine/util/Log.h"

namespace game {

namespace {

std::string Pad(int value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

// ---- Connectivity probe: a bounded name lookup, then a non-blocking connect.

/// One asynchronous name lookup. glibc writes into `request` until the lookup has finished, so
/// a lookup that outlived its probe is kept in AbandonedLookups() until it is done.
struct Lookup {
    // `request` holds raw pointers to these strings and to `hints`, so a Lookup must stay at one
    // address while it runs; that is why it is handled through unique_ptr.
    std::string host;
    std::string port;
    addrinfo hints{};
    gaicb request{};

    ~Lookup() {
        // The result list belongs to this object, so addresses taken from it are valid only while
        // the Lookup lives.
        if (request.ar_result) freeaddrinfo(request.ar_result);
    }
};

std::vector<std::unique_ptr<Lookup>>& AbandonedLookups() {
    static std::vector<std::unique_ptr<Lookup>> lookups;
    return lookups;
}

void SweepAbandonedLookups() {
    auto& lookups = AbandonedLookups();
    std::erase_if(lookups, [](const std::unique_ptr<Lookup>& l) {
        // Destroying an entry still in progress would free memory that glibc is about to write, so
        // only finished ones are erased.
        return gai_error(&l->request) != EAI_INPROGRESS;
    });
}

void ProbeFailed(std::string_view what) {
    engine::log::Warning(std::string("IsConnectedToInternet: ") + std::string(what));
}

/// Milliseconds left until `deadline` on `clock`, at least 0.
int MillisecondsLeft(engine::Clock& clock, double deadline) {
    const double left = (deadline - clock.Now()) * 1000.0;
    // The cast drops fractions, so less than one whole millisecond counts as expired: 0.4 gives 0.
    // The upper bound keeps the value within int before the cast.
    return left <= 0.0 ? 0 : static_cast<int>(std::min(left, 1e6));
}

/// Starts the lookup and waits for it until the deadline. On a time-out the lookup is cancelled
/// or, when glibc cannot cancel it any more, parked until it finishes by itself.
std::unique_ptr<Lookup> Resolve(engine::Clock& clock, double deadline) {
    // The strings are filled before their c_str() pointers are taken; assigning to them afterwards
    // could leave the request pointing at freed text.
    auto lookup = std::make_unique<Lookup>();
    lookup->host = Game::connectivityProbeHost;
    lookup->port = std::to_string(Game::connectivityProbePort);
    // Accepts IPv4 and IPv6 results alike; the socket type below limits the list to stream
    // sockets, so an address is not repeated for other types.
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->port.c_str();
    lookup->request.ar_request = &lookup->hints;

    gaicb* list[] = {&lookup->request};
    // No notification is requested (the last argument is null), so the loop below has to ask for
    // the state itself.
    if (int rc = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr); rc != 0) {
        ProbeFailed(std::string("name lookup failed: ") + gai_strerror(rc));
        return nullptr;
    }
    // The state is read before the time is checked, so a lookup that finishes just at the deadline
    // still counts. Wake-ups other than a time-out go round again and re-read it.
    for (;;) {
        int rc = gai_error(&lookup->request);
        if (rc == 0) return lookup;
        if (rc != EAI_INPROGRESS) {
            ProbeFailed(std::string("name lookup failed: ") + gai_strerror(rc));
            return nullptr;
        }
        const int left = MillisecondsLeft(clock, deadline);
        if (left == 0) break;
        const gaicb* waitList[] = {&lookup->request};
        // Splits the rest into seconds and nanoseconds: 1500 ms becomes 1 s and 500000000 ns.
        timespec wait{left / 1000, static_cast<long>(left % 1000) * 1000000L};
        rc = gai_suspend(waitList, 1, &wait);
        if (rc == EAI_AGAIN) break;  // the wait itself timed out
    }
    ProbeFailed("name lookup timed out");
    // Only the not-cancelled answer means glibc still uses the memory. Otherwise the Lookup is
    // destroyed on return, together with a result that arrived in the meantime.
    if (gai_cancel(&lookup->request) == EAI_NOTCANCELED) {
        AbandonedLookups().push_back(std::move(lookup));
    }
    return nullptr;
}

/// Connects to one address without blocking past the deadline. True when the connection
/// completed; the socket is closed at once either way.
bool ConnectOnce(const addrinfo& address, engine::Clock& clock, double deadline,
                 std::string& error) {
    // Without SOCK_NONBLOCK, connect could block for the system's own time-out, far past the
    // deadline.
    const int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address.ai_protocol);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    bool connected = false;
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) {
        connected = true;
    } else if (errno != EINPROGRESS) {
        error = std::string("connect: ") + std::strerror(errno);
    } else {
        pollfd p{fd, POLLOUT, 0};
        int rc = 0;
        do {
            // The remaining time is worked out anew after a signal interrupts the wait, so
            // repeated signals cannot stretch it beyond the deadline.
            rc = ::poll(&p, 1, MillisecondsLeft(clock, deadline));
        } while (rc < 0 && errno == EINTR);
        if (rc == 0) {
            error = "connection timed out";
        } else if (rc < 0) {
            error = std::string("poll: ") + std::strerror(errno);
        } else {
            // A writable socket only means that the attempt has ended; a refused connection wakes
            // poll too. SO_ERROR tells success (0) from failure.
            int soError = 0;
            socklen_t len = sizeof soError;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) soError = errno;
            if (soError == 0)
                connected = true;
            else
                error = std::string("connect: ") + std::strerror(soError);
        }
    }
    ::close(fd);
    return connected;
}

}  // namespace

// ---- Gated switches.

bool Game::Multiplayer() {
    // The gate masks the stored value without changing it: a true `multiplayer` reads false while
    // the gate is closed and true again once it opens.
    return ForceMultiplayerEnabled && multiplayer;
}

void Game::Multiplayer(bool value) {
    if (ForceMultiplayerEnabled) multiplayer = value;
}

bool Game::ActivateAI() {
    return ForceAIEnabled && activateAI;
}

void Game::ActivateAI(bool value) {
    if (ForceAIEnabled) activateAI = value;
}

void Game::CheckAndEnableMultiplayer() {
    // With the gate closed this changes nothing: the read gives false, and the write that follows
    // is ignored.
    if (!Multiplayer()) Multiplayer(true);
}

bool Game::IsConnectedToInternet() {
    SweepAbandonedLookups();
    if (connectivityProbeHost.empty()) {
        ProbeFailed("no probe host is set");
        return false;
    }
    if (connectivityProbePort <= 0 || connectivityProbePort > 65535) {
        ProbeFailed("the probe port " + std::to_string(connectivityProbePort) +
                    " is not a TCP port");
        return false;
    }
    // A socket time-out is real time whatever clock the frames run on.
    engine::SteadyClock wall;
    // A setting of 5000 becomes 2000, so the deadline lies 2.0 s ahead; 0 or a negative setting
    // becomes 1 ms.
    const int budget = std::clamp(connectivityProbeTimeoutMs, 1, kMaxConnectivityProbeTimeoutMs);
    const double deadline = wall.Now() + budget / 1000.0;

    std::unique_ptr<Lookup> lookup = Resolve(wall, deadline);
    if (!lookup) return false;
    // Stays as it is when the result list is empty. Otherwise each failed attempt overwrites it,
    // so the log names only the last problem.
    std::string error = "no address";
    for (const addrinfo* a = lookup->request.ar_result; a; a = a->ai_next) {
        // Addresses are tried in list order on what is left of the budget: after a lookup of 1.8
        // s, about 200 ms remain for all of them together.
        if (MillisecondsLeft(wall, deadline) == 0) {
            error = "connection timed out";
            break;
        }
        if (ConnectOnce(*a, wall, deadline, error)) return true;
    }
    ProbeFailed(error);
    return false;
}

// ---- Settings-store accessors.

void Game::SetToggleStatus(std::string_view stateName, int status) {
    engine::log::Debug("stateName" + std::string(stateName) + "status" + std::to_string(status));
    engine::PlayerPrefs::SetInt(stateName, status);
}

int Game::GetToggleStatus(std::string_view stateName) {
    return engine::PlayerPrefs::GetInt(stateName, 0);
}

std::string Game::GetPlayerPic(std::string_view key) {
    // The fallback is the four-letter text, so a caller checking for a missing picture must
    // compare with "NULL", not with an empty string.
    return engine::PlayerPrefs::GetString(key, "NULL");
}

void Game::SetPlayerPic(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
}

void Game::Setgoogleid(std::string_view key, std::string_view value) {
    // The three id setters differ in name only. Nothing ties a key to its setter, so two ids
    // stored under one key overwrite each other.
    engine::PlayerPrefs::SetString(key, value);
}

void Game::Setemailid(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
}

void Game::Setgamecenterid(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
}

std::string Game::Getgoogleid(std::string_view key) {
    return engine::PlayerPrefs::GetString(key);
}

std::string Game::Getemailid(std::string_view key) {
    return engine::PlayerPrefs::GetString(key);
}

std::string Game::Getgamecenterid(std::string_view key) {
    return engine::PlayerPrefs::GetString(key);
}

void Game::ClearData() {
    engine::PlayerPrefs::DeleteAll();
}

std::string Game::MyEscapeURL(std::string_view url) {
    // PercentEncode already writes "+" as "%2B" and a space as "%20", so no "+" is left over.
    return engine::PercentEncode(url);
}

void Game::SetCrystals(int value) {
    // Replaces the counter instead of adding to it, accepts any int, and does not save it to the
    // settings store.
    totalCrystals = value;
}

void Game::SetGold(int value) {
    totalGold = value;
}

void Game::SetTutorialStatus(TutorialStatus status) {
    (void)status;
}

bool Game::TutorialPending() {
    // SetTutorialStatus does not influence this answer; only a direct write to the static field
    // does.
    return tutorialStatus == static_cast<int>(TutorialStatus::Incompleted);
}

// ---- Time texts.

std::string Game::GetTimeMinSecString(int minutes, int seconds) {
    // Nothing is carried over: (1, 75) gives "01:75", so callers split the time into minutes and
    // seconds beforehand.
    return Pad(minutes) + ":" + Pad(seconds);
}

std::string Game::GetTimeString(int minutes, int seconds) {
    return Pad(minutes) + ":" + Pad(seconds);
}

std::string Game::GetTimeString(int hours, int minutes, int seconds) {
    (void)seconds;
    // The number of arguments picks the overload and thereby the unit of the first one: minutes
    // when two are passed, hours when three are.
    return " " + Pad(hours) + "H" + " " + Pad(minutes) + "Min " + " ";
}

std::string Game::GetTimeseasondayString(int days, int hours, int minutes) {
    (void)minutes;
    return " " + Pad(days) + "d " + " " + Pad(hours) + "h " + " ";
}

std::string Game::GetTimeseasonString(int hours, int minutes, int seconds) {
    (void)seconds;
    return " " + Pad(hours) + "h" + ":" + Pad(minutes) + "m " + " ";
}

std::string Game::GetTimeseasonString(int minutes, int seconds) {
    return " " + Pad(minutes) + "m " + ":" + Pad(seconds) + "s " + " ";
}

std::string Game::GetTimeseasonString(int seconds) {
    return Pad(seconds) + "s";
}

}  // namespace game
