#pragma once
// A child process for tests: started without a shell from an argument list, its standard
// output read line by line, ended by signal. Used to run the development back end and the
// official JavaScript client next to our own.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace integration {

/// The path of `program`: as given when it holds a "/", else the first executable file of that
/// name on PATH; empty when there is none.
std::string FindOnPath(const std::string& program);
/// Whether `program` can be started (tests skip what needs a missing tool, e.g. xvfb-run).
bool OnPath(const std::string& program);

class ChildProcess {
public:
    struct LaunchOptions {
        /// The program, found on PATH when it has no "/".
        std::string program;
        std::vector<std::string> args;
        /// Added to (or replacing in) the test's own environment.
        std::vector<std::pair<std::string, std::string>> env;
        /// Where the child's standard error goes: inherited, or thrown away.
        bool quietStderr = false;
        /// Standard error joins standard output (read by ReadLine); wins over quietStderr.
        bool stderrToOutput = false;
        /// The child leads a process group of its own (its id is the group's), so a test can
        /// see whether anything it started outlives it. Stop() then ends the whole group, so
        /// a wrapper killed on a time-out (xvfb-run) leaves neither its server nor the game.
        bool ownProcessGroup = false;
    };

    ChildProcess() = default;
    /// Ends the child (Stop()) if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Starts the child. The child is ended with SIGTERM should this test process die first.
    /// Returns false, with Error() telling why, when it cannot start.
    bool Start(const LaunchOptions& launch);

    /// The next line of the child's standard output, without its line break; nothing when
    /// the output ends or `limit` passes first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds limit);

    /// Every remaining line of output, until the child closes it or `limit` passes.
    std::vector<std::string> ReadAllLines(std::chrono::milliseconds limit);

    /// SIGTERM, then SIGKILL when the child has not ended within `grace` (to its whole group
    /// when it leads one). Returns the exit status as waitpid() gave it, or -1 when there was
    /// no child.
    int Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

    /// Waits for the child to end by itself; -1 when it is still running after `limit`.
    int Wait(std::chrono::milliseconds limit);

    /// Sends a signal (SIGSTOP and SIGCONT freeze and thaw it).
    void Signal(int signal);

    bool Running() const { return pid_ > 0; }
    /// True once the child has closed its standard output (ReadLine then gives nothing at once).
    bool OutputEnded() const { return outputEnded_; }
    pid_t Pid() const { return pid_; }
    const std::string& Error() const { return error_; }

private:
    pid_t pid_ = -1;
    /// The child's own process group, or 0 when it shares ours.
    pid_t group_ = 0;
    int stdoutFd_ = -1;
    std::string buffered_;
    bool outputEnded_ = false;
    std::string error_;
};

}  // namespace integration
