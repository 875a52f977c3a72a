/*
 * Turns the tutorial's JSON text into checked step data, all or nothing. Load reads the file and
 * passes its text to Parse, which sends each entry of the list through ReadStep. One Reader is
 * shared by the whole walk and holds the fault, and Parse asks it for the verdict once at the end.
 * A caller therefore gets either complete data or nullopt with the message in `error`.
 */
#include "content/hud/TutorialData.h"

#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/store/AssetFolder.h"
#include "engine/store/DataFolder.h"
#include "engine/util/DataAsset.h"
#include "engine/util/Json.h"

namespace game::content {

namespace {

using nlohmann::json;

constexpr float kMaxDisplayTime = 600.f;
// Positions are checked against these with both edges included: [0, 0] and [1080, 1920] pass,
// [1081, 0] is refused.
constexpr float kCanvasWidth = 1080.f;
constexpr float kCanvasHeight = 1920.f;

/// 600 shows "600", 0.5 shows "0.5".
std::string Short(float value) {
    // to_chars writes no terminating zero, so the string is built from the range that ends at
    // result.ptr. The shortest form of a float fits easily in 32 characters.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Only numbers are quoted by value. Any other kind is named instead, so a long string or list
// cannot swell the message.
std::string Shown(const json& value) {
    return value.is_number() ? engine::DumpJson(value) : engine::JsonKindName(value);
}

/// Collects the first fault, prefixed with the file name and the field's path.
class Reader : public engine::DataAssetReader {
public:
    using DataAssetReader::DataAssetReader;

    // Writes `out` only when the value passes, so after a fault the caller's default stands. The
    // limits are inclusive and compared as double, before narrowing: 600.00001 is refused against
    // 600, although it would round to 600 as a float.
    bool Number(const json& value, const std::string& field, float min, float max, float& out) {
        if (!IsNumber(value, field)) return false;
        const double v = value.get<double>();
        // The finite test is needed besides the limits, because NaN compares false with both of
        // them.
        if (!std::isfinite(v) || v < min || v > max) {
            Fail(field, "expected a number from " + Short(min) + " to " + Short(max) + ", found " +
                            Shown(value));
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }
};

// Reports through `r` instead of a return value. A fault in one field does not stop the checks of
// the next, so `step` can end up partly filled and is only fit for use while r.ok() holds.
void ReadStep(Reader& r, const json& o, const std::string& path, TutorialData::Step& step) {
    if (!r.IsObject(o, path)) return;
    r.OnlyKnown(o, path, {"name", "tutorialMessage", "displayTime", "displayPosition"});

    if (const json* name = r.Find(o, path, "name")) {
        if (!name->is_string() || name->get_ref<const std::string&>().empty())
            r.Fail(path + ".name",
                   std::string("expected a non-empty string, found ") +
                       (name->is_string() ? "an empty string" : engine::JsonKindName(*name)));
        else if (r.AtMost(path + ".name",
                          static_cast<long long>(name->get_ref<const std::string&>().size()),
                          TutorialData::kMaxTextLength, " characters"))
            step.name = name->get<std::string>();
    }

    // The plain find lets a missing key and an explicit null both leave the optional empty without
    // a report. An empty string is not null: it is kept as a text.
    const auto message = o.find("tutorialMessage");
    if (message != o.end() && !message->is_null()) {
        if (message->is_string()) {
            // size() counts bytes of UTF-8, so an accented letter uses up two or more of the
            // limit.
            const std::string& text = message->get_ref<const std::string&>();
            if (r.AtMost(path + ".tutorialMessage", static_cast<long long>(text.size()),
                         TutorialData::kMaxTextLength, " characters"))
                step.tutorialMessage = text;
        } else
            r.Fail(path + ".tutorialMessage", std::string("expected a string or null, found ") +
                                                  engine::JsonKindName(*message));
    }

    if (const json* time = r.Find(o, path, "displayTime"))
        r.Number(*time, path + ".displayTime", 0.f, kMaxDisplayTime, step.displayTime);

    const auto position = o.find("displayPosition");
    if (position != o.end() && !position->is_null()) {
        const std::string field = path + ".displayPosition";
        if (!position->is_array() || position->size() != 2) {
            r.Fail(field,
                   std::string("expected a list of two numbers [x, y], found ") +
                       (position->is_array() ? "a list of " + std::to_string(position->size())
                                             : std::string(engine::JsonKindName(*position))));
            return;
        }
        // Both coordinates go into a local first, so the step never takes half a position. When x
        // is refused, y is not looked at.
        glm::vec2 p{0.f};
        if (r.Number((*position)[0], field + "[0]", 0.f, kCanvasWidth, p.x) &&
            r.Number((*position)[1], field + "[1]", 0.f, kCanvasHeight, p.y))
            step.displayPosition = p;
    }
}

}  // namespace

std::filesystem::path TutorialData::DefaultFolder() {
    return engine::AssetFolder::DataDir();
}

std::optional<TutorialData> TutorialData::Load(const std::filesystem::path& folder,
                                               std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    const auto text = engine::ReadDataAssetText(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

std::optional<TutorialData> TutorialData::Parse(std::string_view text, std::string_view fileName,
                                                std::string& error) {
    const auto document = engine::ParseDataAssetObject(text, fileName, error);
    if (!document) return std::nullopt;
    Reader r(fileName);
    TutorialData data;
    r.OnlyKnown(*document, "", {"steps"});
    const json* steps = r.List(*document, "", "steps");
    if (steps && steps->size() != kStepCount) {
        r.Fail("steps", "expected " + std::to_string(kStepCount) +
                            " entries (one per tutorial step), found " +
                            std::to_string(steps->size()));
    } else if (steps) {
        // The count was checked above, so every index below is valid in both lists. The loop stops
        // after the first step with a fault.
        data.steps.resize(kStepCount);
        for (size_t i = 0; i < kStepCount && r.ok(); ++i)
            ReadStep(r, (*steps)[i], engine::DataAssetReader::Index("steps", i), data.steps[i]);
    }
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return data;
}

}  // namespace game::content
