/*
 * Resolves the asset folder afresh on each Root call: a root stored by SetRoot wins without being
 * checked, otherwise the candidates beside the executable are probed in order.
 */
#include "engine/store/AssetFolder.h"

#include <system_error>
#include <utility>

namespace engine {

namespace {

std::filesystem::path gRoot;

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The error_code overloads report failure instead of throwing, so a failed link read falls
    // back to the working directory.
    if (ec || exe.empty()) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

}  // namespace

void AssetFolder::SetRoot(std::filesystem::path root) {
    gRoot = std::move(root);
}

std::vector<std::filesystem::path> AssetFolder::Candidates() {
    const std::filesystem::path dir = ExecutableDir();
    return {dir / "assets", dir.parent_path() / "share" / "orvanflarn" / "assets",
            dir.parent_path() / "assets"};
}

bool AssetFolder::IsAssetFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder / "data", ec);
}

std::filesystem::path AssetFolder::Root() {
    if (!gRoot.empty()) return gRoot;
    const std::vector<std::filesystem::path> candidates = Candidates();
    for (const auto& c : candidates)
        if (IsAssetFolder(c)) return c;
    // Candidates returns three paths, so front() has an element to give.
    return candidates.front();
}

std::filesystem::path AssetFolder::DataDir() {
    return Root() / "data";
}

}  // namespace engine
