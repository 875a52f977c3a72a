/*
 * Runs one child process through fork() and execve(), with its standard output coming back over a
 * pipe. Start() leaves the pid and the pipe's read end in the object, and ReadLine() polls that
 * end and gathers bytes in buffered_, which outlives the call so that a half-received line is kept
 * for the next one. Wait() is where the child is reaped and pid_ goes back to -1. Stop() relies on
 * that to learn whether the child has ended, and Signal() sends nothing from then on.
 */
#include "integration/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace integration {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

std::string FindOnPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The "<=" lets an empty last entry be tried too. With PATH "/bin:" the second round starts at
    // 5, the string's size, and looks in "."; the next start, 6, ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start);
        if (candidate.empty()) candidate = ".";
        candidate += "/" + program;
        struct stat info {};
        // access() with X_OK also succeeds on a directory that may be searched, so the
        // regular-file test is what keeps directories out.
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool OnPath(const std::string& program) {
    return !FindOnPath(program).empty();
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) Stop();
    if (stdoutFd_ >= 0) ::close(stdoutFd_);
}

bool ChildProcess::Start(const LaunchOptions& launch) {
    const std::string program = FindOnPath(launch.program);
    if (program.empty()) {
        error_ = launch.program + " is not on PATH";
        return false;
    }
    // Everything the child needs is built before fork(): between fork() and exec() only
    // async-signal-safe calls are allowed in a process that may have other threads.
    std::vector<std::string> argStorage{program};
    argStorage.insert(argStorage.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    // argv holds pointers into argStorage's strings, so argStorage must not change between here
    // and execve(). The same goes for envp and envStorage below.
    for (auto& arg : argStorage) argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStorage;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        // An inherited variable that launch.env also sets is dropped here, so the child doesn't
        // get two entries of one name.
        for (const auto& [key, value] : launch.env) replaced = replaced || key == name;
        if (!replaced) envStorage.push_back(text);
    }
    for (const auto& [key, value] : launch.env) envStorage.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : envStorage) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int fds[2];
    // O_CLOEXEC keeps both ends from leaking through exec, also into other children, where a stray
    // write end would hold back end-of-file for the reader. dup2() clears the flag on its copy, so
    // the child's descriptors 1 and 2 do survive.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // Stays -1 when standard error joins the output, so the later dup2() of devNull cannot undo
    // that.
    const int devNull = launch.quietStderr && !launch.stderrToOutput ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        if (devNull >= 0) ::close(devNull);
        return false;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(127);  // the parent died before prctl took hold
        if (launch.ownProcessGroup) ::setpgid(0, 0);
        ::dup2(fds[1], STDOUT_FILENO);
        if (launch.stderrToOutput) ::dup2(fds[1], STDERR_FILENO);
        if (devNull >= 0) ::dup2(devNull, STDERR_FILENO);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    if (launch.ownProcessGroup) {
        ::setpgid(pid, pid);  // either side may run first
        group_ = pid;
    }
    ::close(fds[1]);
    if (devNull >= 0) ::close(devNull);
    pid_ = pid;
    stdoutFd_ = fds[0];
    buffered_.clear();
    outputEnded_ = false;
    return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const size_t lf = buffered_.find('\n');
        // Buffered lines are served before the clock is looked at, so even a limit of zero returns
        // one. "a\r\nb" gives "a" and leaves "b" in the buffer.
        if (lf != std::string::npos) {
            std::string line = buffered_.substr(0, lf);
            buffered_.erase(0, lf + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (outputEnded_ || stdoutFd_ < 0) {
            // Text after the last line break is handed out once as a line of its own; the
            // following call finds the buffer empty and returns nothing.
            if (buffered_.empty()) return std::nullopt;
            std::string rest = std::move(buffered_);
            buffered_.clear();
            return rest;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd watch{stdoutFd_, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        // Going round again recomputes the time left, so interruptions by signals don't stretch
        // the limit.
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t got = ::read(stdoutFd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0)
            outputEnded_ = true;
        else
            buffered_.append(chunk, static_cast<size_t>(got));
    }
}

std::vector<std::string> ChildProcess::ReadAllLines(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    std::vector<std::string> lines;
    for (;;) {
        // The limit is shared: each ReadLine() gets just what the earlier ones left over.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        std::optional<std::string> line = ReadLine(left);
        if (!line) break;
        lines.push_back(std::move(*line));
    }
    return lines;
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + limit;
    for (;;) {
        int status = 0;
        // waitpid() has no time-out of its own, hence WNOHANG and a short sleep between tries.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno != EINTR)) {
            // Once reaped, the pid may be given to an unrelated process, so it must be forgotten
            // before anything can signal it again.
            pid_ = -1;
            return status;
        }
        if (Clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return -1;
    // A child leading its own group is ended with everything it started.
    const pid_t target = group_ > 0 ? -group_ : pid_;
    ::kill(target, SIGCONT);  // a frozen child could not act on SIGTERM
    ::kill(target, SIGTERM);
    int status = Wait(grace);
    // A pid_ that is still positive means the grace ran out. SIGKILL cannot be caught or ignored,
    // so the second wait is normally short.
    if (pid_ > 0) {
        ::kill(target, SIGKILL);
        status = Wait(std::chrono::seconds(5));
    }
    if (group_ > 0) ::kill(-group_, SIGKILL);  // whatever outlived its leader
    return status;
}

void ChildProcess::Signal(int signal) {
    // Goes to the child alone, even when it leads a group, unlike the signals in Stop().
    if (pid_ > 0) ::kill(pid_, signal);
}

}  // namespace integration
