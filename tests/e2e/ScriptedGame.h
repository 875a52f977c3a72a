#pragma once
// The real binary, headless, against the development back end, played through its widgets by a
// UI script (--ui-script): how the menu and hangar end-to-end tests start the game and read what
// it printed.

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "integration/ChildProcess.h"
#include "integration/DevServer.h"

namespace e2e {

struct ScriptedRun {
    int status = -1;
    std::string startError;
    std::vector<std::string> lines;

    bool Ok() const { return startError.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
    /// Whether any line holds `part`.
    bool Has(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    /// What "print TARGET" wrote for the target.
    std::string Printed(const std::string& target) const {
        const std::string prefix = "ui " + target + " = ";
        for (const std::string& line : lines)
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        return "<not printed>";
    }
    std::string All() const {
        std::string out;
        for (const std::string& line : lines) out += line + "\n";
        return out;
    }
};

/// Runs the game headless on the data folder `data` with `script` as its UI steps (written
/// beside the data; no script when empty) and `extra` arguments, until it ends. With `withLog`
/// the game's info log joins its output (scene changes and UI prints are there either way).
inline ScriptedRun PlayScripted(integration::DevServer& server, const std::filesystem::path& data,
                                const std::string& script, const std::vector<std::string>& extra,
                                bool withLog) {
    integration::ChildProcess child;
    integration::ChildProcess::LaunchOptions launch;
    launch.program = ORVAN_BINARY;
    launch.args = {"--headless", "--server", server.BaseUrl(), "--data-dir", data.string()};
    if (!script.empty()) {
        const std::filesystem::path file = data / "steps.txt";
        std::ofstream(file) << script;
        launch.args.insert(launch.args.end(),
                           {"--ui-script", file.string(), "--control",
                            "http://127.0.0.1:" + std::to_string(server.ControlPort()) + "/"});
    }
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    if (withLog) {
        launch.env = {{"ORVAN_LOG", "info"}};
        launch.stderrToOutput = true;
    } else {
        launch.quietStderr = true;
    }
    ScriptedRun run;
    if (!child.Start(launch)) {
        run.startError = child.Error();
        return run;
    }
    run.lines = child.ReadAllLines(std::chrono::seconds(150));
    run.status = child.Wait(std::chrono::seconds(10));
    if (run.status == -1) run.status = child.Stop();
    return run;
}

}  // namespace e2e
