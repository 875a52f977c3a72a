/*
 * Runs the data assets through their readers and collects the refusals as message lines.
 * CheckAssets makes two passes: first the table of known assets, then the other .json files of the
 * folder, which only have to parse. It neither prints nor logs, which leaves that to its two
 * callers: CheckStartup adds the device identifier and logs, while RunCheckDataCommand prints and
 * turns the result into an exit status. A refusal does not end a pass, so one run reports all the
 * bad files together.
 */
#include "content/DataAssetCheck.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <system_error>

#include "content/RivalContent.h"
#include "content/ShipContent.h"
#include "content/hud/TutorialData.h"
#include "content/world/WorldData.h"
#include "engine/store/DeviceId.h"
#include "engine/store/AssetFolder.h"
#include "engine/util/DataAsset.h"
#include "engine/util/Log.h"
#include "engine/util/Profanity.h"
#include "foundation/GamePrefabs.h"

namespace game::content {

namespace {

/// One known asset: its file name and the reader that checks it; true when it passes.
struct KnownAsset {
    // Used twice: in the fallback message, and by exact comparison to keep the file out of the
    // second pass.
    const char* fileName;
    std::function<bool(const std::filesystem::path& folder, std::string& error)> check;
};

bool CheckProfanity(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / "profanity.json";
    const std::optional<std::string> text = engine::ReadDataAssetText(file, error);
    if (!text) return false;
    engine::ProfanityFilter filter;
    std::string why;
    if (filter.LoadJson(*text, &why)) return true;
    // The filter's reason is put behind the path here, so that the line names its file.
    error = file.string() + ": " + why;
    return false;
}

// The table is built on the first call and then shared by both passes. Its order is the order in
// which problems are reported.
const std::vector<KnownAsset>& KnownAssets() {
    static const std::vector<KnownAsset> assets = {
        {WorldData::kFileName,
         [](const std::filesystem::path& folder, std::string& error) {
             return WorldData::Load(folder, error).has_value();
         }},
        {GamePrefabs::kAssetFileName,
         [](const std::filesystem::path& folder, std::string& error) {
             return ShipContent::LoadRegistry(folder, error).has_value();
         }},
        {TutorialData::kFileName,
         [](const std::filesystem::path& folder, std::string& error) {
             return TutorialData::Load(folder, error).has_value();
         }},
        {"profanity.json", CheckProfanity},
        {RivalData::kFileName,
         [](const std::filesystem::path& folder, std::string& error) {
             const std::filesystem::path file = folder / RivalData::kFileName;
             const std::optional<std::string> text = engine::ReadDataAssetText(file, error);
             // When the read fails, the && stops before Parse and error keeps the message of the
             // read.
             return text && RivalData::Parse(*text, file.string(), error).has_value();
         }},
    };
    return assets;
}

/// A .json file no reader above knows: it must at least be one readable JSON document.
bool CheckOther(const std::filesystem::path& file, std::string& error) {
    const std::optional<std::string> text = engine::ReadDataAssetText(file, error);
    if (!text) return false;
    return engine::ParseDataAsset(*text, file.string(), error).has_value();
}

}  // namespace

std::vector<std::string> DataAssetCheck::CheckAssets(const std::filesystem::path& folder) {
    std::vector<std::string> problems;
    for (const KnownAsset& asset : KnownAssets()) {
        std::string error;
        // A reader that refuses without a message still counts: the line becomes the path followed
        // by ": refused" instead of an empty string.
        if (!asset.check(folder, error))
            problems.push_back(error.empty() ? (folder / asset.fileName).string() + ": refused"
                                             : error);
    }
    std::vector<std::filesystem::path> others;
    std::error_code ec;
    // The error_code forms do not throw. A failure ends the loop with ec set, and the files found
    // until then are still checked below.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() != ".json") continue;
        const std::string name = path.filename().string();
        const bool known = std::any_of(KnownAssets().begin(), KnownAssets().end(),
                                       [&](const KnownAsset& a) { return name == a.fileName; });
        if (!known) others.push_back(path);
    }
    if (ec) problems.push_back(folder.string() + ": cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(others.begin(), others.end());
    for (const std::filesystem::path& path : others) {
        std::string error;
        if (!CheckOther(path, error)) problems.push_back(error);
    }
    return problems;
}

std::vector<std::string> DataAssetCheck::CheckStartup() {
    std::vector<std::string> problems = CheckAssets(engine::AssetFolder::DataDir());
    std::string deviceProblem;
    if (!engine::DeviceId::Load(deviceProblem)) problems.push_back(deviceProblem);
    for (const std::string& problem : problems) engine::log::Error(problem);
    return problems;
}

int DataAssetCheck::RunCheckDataCommand() {
    const std::filesystem::path folder = engine::AssetFolder::DataDir();
    const std::vector<std::string> problems = CheckAssets(folder);
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    // The count is of problems, not files: a missing folder gives 6, one for each of the five
    // known assets and one for the failed listing.
    if (problems.empty())
        std::printf("data assets in %s: all pass\n", folder.string().c_str());
    else
        std::printf("data assets in %s: %zu refused\n", folder.string().c_str(), problems.size());
    std::fflush(stdout);
    return problems.empty() ? 0 : kExitRefused;
}

}  // namespace game::content
