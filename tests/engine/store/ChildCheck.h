#pragma once
// Store checks that need a process of their own: one that file modes bind, and one whose data
// folder is a tiny file system that fills up.
//
// File modes do not bind root, and the tests may well run as root, so a check about a file the
// game may not read or write runs in a child that has first given up root (user and group
// "nobody", 65534); as any other user the child runs as it is. Folders the child must reach need
// modes that let "nobody" in. A full disk is a real one: a small memory file system mounted over
// the test's folder in a user and mount namespace of the child's own, which needs no privilege
// where the kernel allows such namespaces.
//
// The check gives the empty text when every expectation held, else what went wrong. When the
// child cannot be set up as asked, the outcome says why, and the test skips with that reason.

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace engine::testing {

constexpr uid_t kNobody = 65534;

struct ChildOutcome {
    enum Status { Done, CannotRun, Died };
    Status status = Died;
    /// Done: what went wrong (empty when all held). CannotRun: why the child could not be set up.
    std::string text;
};

/// Runs `setup` and then `check` in a forked child. `setup` gives the empty text when the child
/// is ready, else why it cannot be.
inline ChildOutcome RunInChild(const std::function<std::string()>& setup,
                               const std::function<std::string()>& check) {
    int fds[2];
    if (::pipe(fds) != 0) return {ChildOutcome::Died, "pipe failed"};
    const pid_t child = ::fork();
    if (child < 0) return {ChildOutcome::Died, "fork failed"};
    if (child == 0) {
        ::close(fds[0]);
        std::string report;
        if (const std::string why = setup(); !why.empty()) {
            report = "C" + why;
        } else {
            report = "D" + check();
        }
        size_t done = 0;
        while (done < report.size()) {
            const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || report.empty())
        return {ChildOutcome::Died, "the check's process died"};
    return {report[0] == 'C' ? ChildOutcome::CannotRun : ChildOutcome::Done, report.substr(1)};
}

/// Runs `check` in a child that file modes bind: as "nobody" when the tests run as root.
inline ChildOutcome RunUnprivileged(const std::function<std::string()>& check) {
    return RunInChild(
        []() -> std::string {
            if (::geteuid() != 0) return {};
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                return std::string("running as root, and cannot become an unprivileged user (") +
                       std::strerror(errno) + "), so file modes would not bind the check";
            }
            return {};
        },
        check);
}

namespace detail {
inline bool WriteText(const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}
}  // namespace detail

/// Runs `check` in a child that sees `folder` as an empty file system of `bytes` bytes.
inline ChildOutcome RunOnSmallDisk(const std::filesystem::path& folder, size_t bytes,
                                   const std::function<std::string()>& check) {
    return RunInChild(
        [&]() -> std::string {
            const uid_t uid = ::getuid();
            const gid_t gid = ::getgid();
            auto cannot = [](const char* step) {
                return std::string("cannot make a small file system for the check (") + step +
                       ": " + std::strerror(errno) + ")";
            };
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return cannot("unshare");
            if (!detail::WriteText("/proc/self/setgroups", "deny") ||
                !detail::WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !detail::WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
                return cannot("user map");
            }
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
                return cannot("private mounts");
            }
            const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
            if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
                0) {
                return cannot("mount");
            }
            return {};
        },
        check);
}

}  // namespace engine::testing
