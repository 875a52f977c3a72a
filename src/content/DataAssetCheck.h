#pragma once
// Checks everything the game reads from disk before its first scene: every data asset in the
// data folder, and the device identifier. A problem stops the start-up with its message, so a
// refused asset never leads into a run with an empty world.
//
// Each problem is one line, "<file>: <entry>: expected ..., found ...", for example
//   .../world.json: pools[0].size: expected at most 1000, found 20000000
// The readers report the first problem of each file, so a file gives at most one line.

#include <filesystem>
#include <string>
#include <vector>

namespace game::content {

class DataAssetCheck {
public:
    /// Exit status of a start-up or a `--check-data` run that found problems: the program's
    /// status for "something failed".
    static constexpr int kExitRefused = 1;

    /// Checks every data asset in `folder`: world.json, registry.json (with its ship templates),
    /// tutorial.json, profanity.json and rival.json with their own readers, and every other .json
    /// file there
    /// as well-formed JSON within the size limit. A missing known file is a problem. Empty when
    /// everything passes. Logs nothing.
    static std::vector<std::string> CheckAssets(const std::filesystem::path& folder);

    /// The start-up's check: the assets of engine::AssetFolder::DataDir() and the device identifier
    /// of the data folder (one that exists but cannot be read is never replaced). Logs each
    /// problem once, as an error; empty when the game may start.
    static std::vector<std::string> CheckStartup();

    /// `orvanflarn --check-data`: checks the assets of engine::AssetFolder::DataDir() without starting
    /// the game, prints each problem (or that all passed) on standard output and gives the
    /// process's exit status: 0 when all pass, kExitRefused otherwise.
    static int RunCheckDataCommand();
};

}  // namespace game::content
