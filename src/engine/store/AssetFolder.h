#pragma once
// Where the game's read-only assets (assets/data, assets/sprites) are found at run time.
//
// Nothing is compiled in: the folder is the one SetRoot chose (the `--assets` flag, tests), or
// else the first of these beside the running executable that holds a "data" folder:
//   <dir of the executable>/assets
//   <dir of the executable>/../share/orvanflarn/assets   (an installed build)
//   <dir of the executable>/../assets                    (a build folder inside the source tree)
// The build puts an "assets" link beside the executables, so a build folder anywhere, or a copy
// of it, finds the assets it was built with.

#include <filesystem>
#include <vector>

namespace engine {

class AssetFolder {
public:
    /// Uses `root` from now on; an empty path goes back to the search beside the executable.
    static void SetRoot(std::filesystem::path root);
    /// The asset folder: the chosen root, or the first candidate that holds "data", or the first
    /// candidate when none does (its files are then reported missing by their readers).
    static std::filesystem::path Root();
    /// Root()/"data".
    static std::filesystem::path DataDir();
    /// The folders searched when no root was chosen, in order.
    static std::vector<std::filesystem::path> Candidates();
    /// True when `folder` looks like an asset folder (it holds a "data" folder).
    static bool IsAssetFolder(const std::filesystem::path& folder);
};

}  // namespace engine
