/*
 * Reads the world's JSON into WorldData and refuses it unless its fields obey the rules that the
 * world builder depends on. Load fetches the text, Parse fills the structure through Reader, which
 * looks at keys and kinds, and Check then applies the value rules through Rules. Both helpers
 * record a problem and let the code run on, so a failed field holds a filler value until Parse
 * drops the whole result. Check first gathers the template names with their kinds, because layers
 * and pools are judged against that table.
 */
#include "content/world/WorldData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/store/AssetFolder.h"
#include "engine/store/DataFolder.h"
#include "engine/util/DataAsset.h"
#include "engine/util/Json.h"
#include "gameplay/grid/Grid_ObstaclesPattern.h"

namespace game::content {

namespace {

using nlohmann::json;

/// Largest row offset of a pattern lane, in lane widths (a line longer than a cell is a typo).
constexpr int32_t kMaxPatternOffset = 100;

using Limits = WorldData::Limits;

// Tags a pick-up template may carry, compared whole and with case. They share the "C_" start by
// which StandInShip tells pick-ups from other contacts. Check's message spells the list out again,
// so a new tag has to be added there too.
constexpr const char* kPickupTags[] = {"C_Heart", "C_Kavach", "C_Bullet", "C_Jala", "C_Star"};

using engine::DataAssetReader;
// Short names for the base reader's static path helpers, so that the free functions below can
// build field paths without naming the class each time.
std::string Join(const std::string& path, const std::string& key) {
    return DataAssetReader::Join(path, key);
}
std::string Index(const std::string& list, size_t i) {
    return DataAssetReader::Index(list, i);
}

/// Whole values without a fraction ("3", not "3.0"), so messages read as the file was written.
std::string Num(double value) {
    // Infinity and NaN are turned away first, so the cast never sees them. The 1e15 bound keeps
    // the cast inside long long and below about 9e15, where a double stops holding each whole
    // number exactly. So 3.0 gives "3", while 2.5 goes on to the JSON writer.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return engine::DumpJson(json(value));
}

std::string Vec(const glm::vec3& v) {
    // Written as the JSON list it is read from, so a message can be compared with the file: (80,
    // 40, 2.5) gives "[80, 40, 2.5]".
    return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
}

/// Reads fields out of the parsed asset, remembering the first problem with the path of the
/// field it was found in. Only kinds are checked here; value rules are WorldData::Check's.
class Reader : public engine::DataAssetReader {
public:
    using DataAssetReader::DataAssetReader;

    int32_t IntValue(const json& value, const std::string& field) {
        const std::optional<long long> n = WholeNumber(value, field);
        if (!n) return 0;
        // The number arrives as a long long, so one beyond 32 bits is reported and not wrapped:
        // 3000000000 fails here. The 0 returned on failure never reaches a caller of Parse, which
        // gives back nothing once a problem is recorded.
        if (*n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
            Fail(field, "expected a 32-bit whole number, found " + value.dump());
            return 0;
        }
        return static_cast<int32_t>(*n);
    }

    float FloatValue(const json& value, const std::string& field) {
        return FloatNumber(value, field).value_or(0.f);
    }

    // Sets the pattern for the field readers: when Find gives nothing, `out` is not written, so
    // the initial value in the struct serves as the default. Whether absence is a problem is
    // passed on to Find through `required`.
    void Int(const json& object, const std::string& path, const char* key, int32_t& out,
             bool required = false) {
        if (const json* v = Find(object, path, key, required)) out = IntValue(*v, Join(path, key));
    }

    void Float(const json& object, const std::string& path, const char* key, float& out,
               bool required = false) {
        if (const json* v = Find(object, path, key, required))
            out = FloatValue(*v, Join(path, key));
    }

    void Bool(const json& object, const std::string& path, const char* key, bool& out,
              bool required = false) {
        const json* v = Find(object, path, key, required);
        if (!v) return;
        // Only JSON's true and false are taken. A 0, a 1 or the text "true" is refused, and `out`
        // keeps its value.
        if (!v->is_boolean()) {
            Fail(Join(path, key),
                 std::string("expected true or false, found ") + engine::JsonKindName(*v));
            return;
        }
        out = v->get<bool>();
    }

    // Text is required unless the caller says otherwise, the reverse of the number readers above.
    // The base class's Text has to be called by its qualified name, because this function hides
    // it.
    void Text(const json& object, const std::string& path, const char* key, std::string& out,
              bool required = true) {
        if (const json* v = Find(object, path, key, required))
            if (const std::string* text = DataAssetReader::Text(*v, Join(path, key))) out = *text;
    }

    /// A list of exactly `n` numbers into out[0..n).
    void Floats(const json& object, const std::string& path, const char* key, float* out, size_t n,
                bool required) {
        const json* v = List(object, path, key, required);
        if (!v) return;
        const std::string field = Join(path, key);
        // The length is compared before anything is written: a longer list would otherwise run
        // past the end of `out`, and a shorter one would be read past its own end.
        if (v->size() != n) {
            Fail(field, "expected a list of " + std::to_string(n) + " numbers, found " +
                            std::to_string(v->size()));
            return;
        }
        for (size_t i = 0; i < n; ++i) out[i] = FloatValue((*v)[i], Index(field, i));
    }

    void Vec3(const json& object, const std::string& path, const char* key, glm::vec3& out,
              bool required = false) {
        // Relies on glm keeping x, y and z next to each other, so that &out.x can be filled as an
        // array. The count has to equal the size of the vector: 3 here, 2 in Vec2.
        Floats(object, path, key, &out.x, 3, required);
    }

    void Vec2(const json& object, const std::string& path, const char* key, glm::vec2& out,
              bool required = false) {
        Floats(object, path, key, &out.x, 2, required);
    }

    // Separate from Floats because its entries go through IntValue and its 32-bit range test. The
    // length is tested first for the same reason as there.
    void IVec2(const json& object, const std::string& path, const char* key, glm::ivec2& out,
               bool required) {
        const json* v = List(object, path, key, required);
        if (!v) return;
        const std::string field = Join(path, key);
        if (v->size() != 2) {
            Fail(field, "expected a list of 2 whole numbers, found " + std::to_string(v->size()));
            return;
        }
        out.x = IntValue((*v)[0], Index(field, 0));
        out.y = IntValue((*v)[1], Index(field, 1));
    }

    /// One grid-layer setting, by its kind; absent ones keep their defaults.
    void Setting(const json& o, const std::string& path, const char* key, int32_t& out) {
        Int(o, path, key, out);
    }
    void Setting(const json& o, const std::string& path, const char* key, float& out) {
        Float(o, path, key, out);
    }
    void Setting(const json& o, const std::string& path, const char* key, bool& out) {
        Bool(o, path, key, out);
    }
    void Setting(const json& o, const std::string& path, const char* key, glm::vec2& out) {
        Vec2(o, path, key, out);
    }
    void Setting(const json& o, const std::string& path, const char* key, glm::vec3& out) {
        Vec3(o, path, key, out);
    }

    // Gathers names without looking them up. Whether a name exists and has the right kind is
    // settled by CheckNames, once the table of templates is complete. Names are appended, so `out`
    // is expected to start empty, and those before a bad entry stay in it.
    void Names(const json& object, const std::string& path, const char* key,
               std::vector<std::string>& out) {
        const json* v = List(object, path, key);
        if (!v) return;
        const std::string field = Join(path, key);
        for (size_t i = 0; i < v->size(); ++i) {
            if (!(*v)[i].is_string()) {
                Fail(Index(field, i), std::string("expected a template name, found ") +
                                          engine::JsonKindName((*v)[i]));
                return;
            }
            out.push_back((*v)[i].get<std::string>());
        }
    }
};

/// The keys of a layer: the streamer's settings and objectList, then the layer's own `extra`.
std::vector<const char*> With(std::initializer_list<const char*> extra) {
    std::vector<const char*> all;
    // This object is visited for its keys alone; its values are ignored. Taking the keys from the
    // same ForEachField that ReadLayer uses keeps the accepted and the read settings in step, so a
    // new setting needs no change here. The keys are kept as pointers, so ForEachField has to hand
    // out text that outlives the visit.
    const GridLayerSettings defaults;
    GridLayerSettings::ForEachField(defaults,
                                    [&](const char* key, const auto&) { all.push_back(key); });
    all.push_back("objectList");
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

void ReadLayer(Reader& r, const json& o, const std::string& path, WorldData::Layer& layer) {
    // Each setting comes with its JSON key, and its C++ type picks the Setting overload. A setting
    // of a type that has no overload does not compile until one is added to Reader.
    GridLayerSettings::ForEachField(
        static_cast<GridLayerSettings&>(layer),
        [&](const char* key, auto& field) { r.Setting(o, path, key, field); });
    r.Names(o, path, "objectList", layer.objectList);
}

// A pattern is a bare list of whole numbers, one for each lane: [[0, 999, -2]] gives one pattern
// with a mask of three entries. What the numbers may be is left to Check, which knows 999 as the
// empty lane and takes the rest as row offsets.
void ReadPatterns(Reader& r, const json& o, const std::string& path,
                  std::vector<ObstaclePatternData>& out) {
    const json* list = r.List(o, path, "patterns");
    if (!list) return;
    const std::string field = Join(path, "patterns");
    // Testing failed() ends the walk after the first bad pattern, since later problems would not
    // be reported anyway.
    for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
        const json& mask = (*list)[i];
        if (!mask.is_array()) {
            r.Fail(Index(field, i), std::string("expected a list of lane entries, found ") +
                                        engine::JsonKindName(mask));
            return;
        }
        ObstaclePatternData pattern;
        for (size_t lane = 0; lane < mask.size(); ++lane)
            pattern.mask.push_back(r.IntValue(mask[lane], Index(Index(field, i), lane)));
        out.push_back(std::move(pattern));
    }
}

// Reads the template groups one after the other. Because the first problem is the one remembered,
// the order of the reads here decides which of several mistakes in a file is reported.
void ReadTemplates(Reader& r, const json& t, const std::string& path, WorldData::Templates& out) {
    r.OnlyKnown(t, path, {"bullet", "obstacles", "walls", "segments", "pickups", "chunks"});
    if (const json* b = r.Object(t, path, "bullet")) {
        const std::string p = Join(path, "bullet");
        r.OnlyKnown(*b, p, {"name", "speed", "range", "radius", "trailLifetime", "withTrailVFX"});
        r.Text(*b, p, "name", out.bullet.name);
        r.Float(*b, p, "speed", out.bullet.speed, true);
        r.Float(*b, p, "range", out.bullet.range, true);
        r.Float(*b, p, "radius", out.bullet.radius, true);
        r.Float(*b, p, "trailLifetime", out.bullet.trailLifetime, true);
        r.Bool(*b, p, "withTrailVFX", out.bullet.withTrailVFX, true);
    }
    if (const json* list = r.List(t, path, "obstacles")) {
        for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
            const std::string p = Index(Join(path, "obstacles"), i);
            const json& o = (*list)[i];
            if (!r.IsObject(o, p)) return;
            WorldData::ObstacleTemplate obstacle;
            r.Text(o, p, "name", obstacle.name);
            // The shape is read before the keys are checked, because it decides which keys belong:
            // "radius" goes with a sphere and "size" with a box. Each branch lists and reads its
            // own measure, and the fields common to both shapes follow below.
            std::string shape;
            r.Text(o, p, "shape", shape);
            if (shape == "sphere") {
                obstacle.shape = WorldData::ObstacleTemplate::Shape::Sphere;
                r.OnlyKnown(
                    o, p,
                    {"name", "shape", "radius", "shootable", "explosionLifetime", "nearMiss"});
                r.Float(o, p, "radius", obstacle.radius, true);
            } else if (shape == "box") {
                obstacle.shape = WorldData::ObstacleTemplate::Shape::Box;
                r.OnlyKnown(
                    o, p, {"name", "shape", "size", "shootable", "explosionLifetime", "nearMiss"});
                r.Vec3(o, p, "size", obstacle.size, true);
            } else if (!r.failed()) {
                // A shape that could not be read leaves this text empty. The failed() test above
                // keeps that from being treated as an unknown shape, so only a real but unknown
                // word ends up here.
                r.Fail(Join(p, "shape"), "expected \"sphere\" or \"box\", found \"" + shape + "\"");
            }
            r.Bool(o, p, "shootable", obstacle.shootable, true);
            r.Float(o, p, "explosionLifetime", obstacle.explosionLifetime, true);
            if (const json* zones = r.Object(o, p, "nearMiss")) {
                const std::string zp = Join(p, "nearMiss");
                r.OnlyKnown(*zones, zp, {"size", "offsetX"});
                r.Vec3(*zones, zp, "size", obstacle.nearMiss.size, true);
                r.Float(*zones, zp, "offsetX", obstacle.nearMiss.offsetX, true);
            }
            // Added even when one of its fields failed: the loop condition then ends the walk, and
            // Parse discards the data.
            out.obstacles.push_back(std::move(obstacle));
        }
    }
    if (const json* w = r.Object(t, path, "walls")) {
        const std::string p = Join(path, "walls");
        r.OnlyKnown(*w, p, {"innerX", "thickness", "height", "length"});
        r.Float(*w, p, "innerX", out.walls.innerX, true);
        r.Float(*w, p, "thickness", out.walls.thickness, true);
        r.Float(*w, p, "height", out.walls.height, true);
        r.Float(*w, p, "length", out.walls.length, true);
    }
    if (const json* list = r.List(t, path, "segments")) {
        for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
            const std::string p = Index(Join(path, "segments"), i);
            const json& s = (*list)[i];
            if (!r.IsObject(s, p)) return;
            r.OnlyKnown(s, p, {"name"});
            WorldData::SegmentTemplate segment;
            r.Text(s, p, "name", segment.name);
            out.segments.push_back(std::move(segment));
        }
    }
    if (const json* list = r.List(t, path, "pickups")) {
        for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
            const std::string p = Index(Join(path, "pickups"), i);
            const json& s = (*list)[i];
            if (!r.IsObject(s, p)) return;
            r.OnlyKnown(s, p, {"name", "tag", "radius"});
            WorldData::PickupTemplate pickup;
            r.Text(s, p, "name", pickup.name);
            // Any text is taken as a tag at this point; Check holds it against kPickupTags.
            r.Text(s, p, "tag", pickup.tag);
            r.Float(s, p, "radius", pickup.radius, true);
            out.pickups.push_back(std::move(pickup));
        }
    }
    if (const json* list = r.List(t, path, "chunks")) {
        for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
            const std::string p = Index(Join(path, "chunks"), i);
            const json& c = (*list)[i];
            if (!r.IsObject(c, p)) return;
            r.OnlyKnown(c, p, {"name", "spawnPoints"});
            WorldData::ChunkTemplate chunk;
            r.Text(c, p, "name", chunk.name);
            if (const json* points = r.List(c, p, "spawnPoints")) {
                const std::string pp = Join(p, "spawnPoints");
                for (size_t k = 0; k < points->size() && !r.failed(); ++k) {
                    const json& point = (*points)[k];
                    // Tested by hand because Vec3 looks its list up by key, and a point is an
                    // unnamed entry of another list. The message tells the two mistakes apart: [1,
                    // 2] is reported as "2 entries", a plain number by its kind.
                    if (!point.is_array() || point.size() != 3) {
                        r.Fail(Index(pp, k),
                               "expected a list of 3 numbers, found " +
                                   (point.is_array() ? std::to_string(point.size()) + " entries"
                                                     : std::string(engine::JsonKindName(point))));
                        // Leaves the loop over the points only. The chunk is still added below,
                        // and the outer loop then stops on failed().
                        break;
                    }
                    glm::vec3 v;
                    // The nested Index calls put chunk, point and coordinate into the path, so a
                    // bad number can be found in a long list of points.
                    for (size_t a = 0; a < 3; ++a)
                        v[static_cast<int>(a)] = r.FloatValue(point[a], Index(Index(pp, k), a));
                    chunk.spawnPoints.push_back(v);
                }
            }
            out.chunks.push_back(std::move(chunk));
        }
    }
}

void ReadPools(Reader& r, const json& document, std::vector<WorldData::Pool>& out) {
    // The pools sit at the top level of the document, hence the empty path here and the bare
    // "pools" in the field paths.
    const json* list = r.List(document, "", "pools");
    if (!list) return;
    for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
        const std::string p = Index("pools", i);
        const json& o = (*list)[i];
        if (!r.IsObject(o, p)) return;
        r.OnlyKnown(o, p, {"tag", "prefab", "size"});
        WorldData::Pool pool;
        std::string tag;
        r.Text(o, p, "tag", tag);
        // Compared with PoolTagName's own texts, so the file uses the same spelling as the
        // messages that print a tag. An unknown word leaves pool.tag at its initial value and is
        // reported. A further tag needs a branch here and a place in the message.
        if (tag == PoolTagName(PoolTag::Bullets))
            pool.tag = PoolTag::Bullets;
        else if (tag == PoolTagName(PoolTag::DestructableMetriod))
            pool.tag = PoolTag::DestructableMetriod;
        else if (!r.failed())
            r.Fail(Join(p, "tag"),
                   "expected \"Bullets\" or \"DestructableMetriod\", found \"" + tag + "\"");
        r.Text(o, p, "prefab", pool.prefab);
        r.Int(o, p, "size", pool.size, true);
        out.push_back(std::move(pool));
    }
}

// ---- Value rules (Check).

/// Collects the first broken rule, with the field's path.
class Rules : public engine::DataAssetReader {
public:
    using DataAssetReader::DataAssetReader;
    void AtLeast(const std::string& field, double value, double min) {
        // Written as "not at least" because a comparison with NaN is false: NaN is refused here,
        // where value < min would let it through. The other two rules below are turned round for
        // the same reason. The bound itself passes, so a minimum of 1 accepts 1.
        if (!(value >= min)) Fail(field, "expected at least " + Num(min) + ", found " + Num(value));
    }
    void Positive(const std::string& field, double value) {
        if (!(value > 0.0)) Fail(field, "expected a number greater than 0, found " + Num(value));
    }
    void PositiveEach(const std::string& field, const glm::vec3& v) {
        // One bad component fails the vector, and the message shows the three together: (80, 0,
        // 120) is reported as "[80, 0, 120]".
        if (!(v.x > 0.f && v.y > 0.f && v.z > 0.f))
            Fail(field, "expected every size above 0, found " + Vec(v));
    }
};

// What a template name refers to. Check stores it beside each name, so that a name used in the
// wrong place can be told from one that does not exist.
enum class Kind { Segment, Pickup, Obstacle, Chunk, Bullet };

// The texts carry their article so that they fit into sentences such as "is an obstacle, expected
// a pick-up". The switch has no default label, which lets a compiler warn of a Kind without a
// case; the last return covers values outside the enum.
const char* KindText(Kind kind) {
    switch (kind) {
        case Kind::Segment:
            return "a level segment";
        case Kind::Pickup:
            return "a pick-up";
        case Kind::Obstacle:
            return "an obstacle";
        case Kind::Chunk:
            return "an obstacle chunk";
        case Kind::Bullet:
            return "the bullet";
    }
    return "a template";
}

// Holds a list of names to three rules in turn: it is not empty, each name is known, and each has
// the expected kind. It stops at the first name that breaks one. If a pick-up list names an
// obstacle "rock", the message reads "rock" is an obstacle, expected a pick-up. A name may be
// repeated within the list.
void CheckNames(Rules& rules, const std::map<std::string, Kind>& known, const std::string& field,
                const std::vector<std::string>& names, Kind expected) {
    if (names.empty()) {
        rules.Fail(field, std::string("expected at least one template name (") +
                              KindText(expected) + "), found none");
        return;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = known.find(names[i]);
        if (it == known.end()) {
            rules.Fail(Index(field, i), "no template is named \"" + names[i] + "\"");
            return;
        }
        if (it->second != expected) {
            rules.Fail(Index(field, i), "\"" + names[i] + "\" is " + KindText(it->second) +
                                            ", expected " + KindText(expected));
            return;
        }
    }
}

// Applies the rules shared by the five layers. `known` must already hold the template names, or
// the names in objectList would be reported as missing. usesObjectsPerGrid is false for the
// pattern and random layers, whose objectsPerGrid is then left unchecked.
void CheckLayer(Rules& rules, const std::map<std::string, Kind>& known, const std::string& path,
                const WorldData::Layer& layer, Kind kind, bool usesObjectsPerGrid) {
    rules.AtLeast(Join(path, "numberOfGrids"), layer.numberOfGrids, 1);
    rules.AtMost(Join(path, "numberOfGrids"), layer.numberOfGrids, Limits::numberOfGrids);
    rules.AtMost(Join(path, "objectList"), static_cast<long long>(layer.objectList.size()),
                 Limits::names, " template names");
    rules.PositiveEach(Join(path, "gridAreaSize"), layer.gridAreaSize);
    rules.AtLeast(Join(path, "gridSpacing"), layer.gridSpacing, 0);
    // The trigger cell is position triggerRespawn - 1 of the row: below 1 it lies before the
    // row, beyond the row the corridor would never recycle.
    rules.AtLeast(Join(path, "triggerRespawn"), layer.triggerRespawn, 1);
    // Skipped once something has failed, because numberOfGrids, the bound used here, may itself be
    // the wrong value.
    if (!rules.failed() && layer.triggerRespawn > layer.numberOfGrids)
        rules.Fail(Join(path, "triggerRespawn"),
                   "expected at most numberOfGrids (" + std::to_string(layer.numberOfGrids) +
                       "), found " + std::to_string(layer.triggerRespawn));
    // Recycling the trigger cell or more would take away the player's own cell.
    rules.AtLeast(Join(path, "gridsToRespawn"), layer.gridsToRespawn, 1);
    // With numberOfGrids 8 and triggerRespawn 3, gridsToRespawn may be 1 or 2. Together with the
    // minimum of 1 this makes the real minimum of triggerRespawn 2, and so of numberOfGrids too:
    // with triggerRespawn 1 no gridsToRespawn passes.
    if (!rules.failed() && layer.gridsToRespawn >= layer.triggerRespawn)
        rules.Fail(Join(path, "gridsToRespawn"),
                   "expected below triggerRespawn (" + std::to_string(layer.triggerRespawn) +
                       "), found " + std::to_string(layer.gridsToRespawn));
    CheckNames(rules, known, Join(path, "objectList"), layer.objectList, kind);
    if (usesObjectsPerGrid) {
        rules.AtLeast(Join(path, "objectsPerGrid"), layer.objectsPerGrid, 1);
        rules.AtMost(Join(path, "objectsPerGrid"), layer.objectsPerGrid, Limits::objectsPerGrid);
    }
    // The scale and rotation ranges are judged only when the layer has random transforms switched
    // on; otherwise the file may hold any numbers there.
    if (layer.randomizeSpawnTransform) {
        rules.Positive(Join(path, "randomScaleRange") + "[0]", layer.randomScaleRange.x);
        // Ranges are written as [low, high] and the two may be equal, so [1, 1] passes. [1.5, 0.5]
        // fails at entry [1] with "expected at least 1.5, found 0.5".
        rules.AtLeast(Join(path, "randomScaleRange") + "[1]", layer.randomScaleRange.y,
                      layer.randomScaleRange.x);
        // Only the order counts for rotations: the low end has no bound of its own, so negative
        // values pass.
        rules.AtLeast(Join(path, "randomRotationRange") + "[1]", layer.randomRotationRange.y,
                      layer.randomRotationRange.x);
    }
    // Noise lies between about 0 and 1: a threshold of 1 or more passes nothing.
    if (!(layer.noiseThreshold >= 0.f && layer.noiseThreshold < 1.f))
        rules.Fail(
            Join(path, "noiseThreshold"),
            "expected a number from 0 up to (not including) 1, found " + Num(layer.noiseThreshold));
    // Tested whether or not random transforms are on. The low end may be 0, and the high end may
    // not lie below it.
    rules.AtLeast(Join(path, "minMaxDistance") + "[0]", layer.minMaxDistance.x, 0);
    rules.AtLeast(Join(path, "minMaxDistance") + "[1]", layer.minMaxDistance.y,
                  layer.minMaxDistance.x);
}

}  // namespace

std::filesystem::path WorldData::DefaultFolder() {
    return engine::AssetFolder::DataDir();
}

std::optional<WorldData> WorldData::Load(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / kFileName;
    const auto text = engine::ReadDataAssetText(file, error);
    // The whole path is passed on, so that problems are reported under the file that was read and
    // not just its name.
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

// Works in two steps: the kinds of the fields through Reader, then their values through Check.
// `fileName` only labels the messages; nothing is opened here, so text from any source can be
// parsed.
std::optional<WorldData> WorldData::Parse(std::string_view text, std::string_view fileName,
                                          std::string& error) {
    const auto document = engine::ParseDataAssetObject(text, fileName, error);
    if (!document) return std::nullopt;
    Reader r(fileName);
    // The accepted keys are closed lists at this level and in the objects below it, so a new field
    // has to be added to its list as well as read.
    r.OnlyKnown(*document, "", {"templates", "layers", "pools"});
    WorldData data;
    if (const json* t = r.Object(*document, "", "templates"))
        ReadTemplates(r, *t, "templates", data.templates);
    if (const json* layers = r.Object(*document, "", "layers")) {
        // These keys are not the object names that BuildWorld uses: they lack the "Grid_" start,
        // and "ObstaclesChunk" feeds the object called "Grid_ObstaclesChunkPosition".
        r.OnlyKnown(*layers, "layers",
                    {"LevelLayout", "Collectibles", "ObstaclesPattern", "ObstaclesRandom",
                     "ObstaclesChunk"});
        if (const json* o = r.Object(*layers, "layers", "LevelLayout")) {
            // The empty list means the layer has no keys beyond the shared settings and
            // objectList. The same goes for Collectibles.
            r.OnlyKnown(*o, "layers.LevelLayout", With({}));
            ReadLayer(r, *o, "layers.LevelLayout", data.levelLayout);
        }
        if (const json* o = r.Object(*layers, "layers", "Collectibles")) {
            r.OnlyKnown(*o, "layers.Collectibles", With({}));
            ReadLayer(r, *o, "layers.Collectibles", data.collectibles);
        }
        if (const json* o = r.Object(*layers, "layers", "ObstaclesPattern")) {
            const std::string p = "layers.ObstaclesPattern";
            // The two extra keys are the ones read after ReadLayer; ReadLayer itself handles only
            // the shared part of a layer.
            r.OnlyKnown(*o, p, With({"obstacleWidth", "patterns"}));
            ReadLayer(r, *o, p, data.obstaclesPattern);
            r.Float(*o, p, "obstacleWidth", data.obstaclesPattern.obstacleWidth, true);
            ReadPatterns(r, *o, p, data.obstaclesPattern.patterns);
        }
        if (const json* o = r.Object(*layers, "layers", "ObstaclesRandom")) {
            const std::string p = "layers.ObstaclesRandom";
            r.OnlyKnown(*o, p, With({"noOfOjects", "difficultyIncreaseDistance"}));
            ReadLayer(r, *o, p, data.obstaclesRandom);
            r.IVec2(*o, p, "noOfOjects", data.obstaclesRandom.noOfOjects, true);
            r.Float(*o, p, "difficultyIncreaseDistance",
                    data.obstaclesRandom.difficultyIncreaseDistance, true);
        }
        if (const json* o = r.Object(*layers, "layers", "ObstaclesChunk")) {
            const std::string p = "layers.ObstaclesChunk";
            r.OnlyKnown(*o, p, With({"obstaclePrefabs"}));
            ReadLayer(r, *o, p, data.obstaclesChunk);
            r.Names(*o, p, "obstaclePrefabs", data.obstaclesChunk.obstaclePrefabs);
        }
    }
    ReadPools(r, *document, data.pools);
    // Reading problems end the work before Check runs. Otherwise fields left at a filler or
    // default value by a failed read would be judged as though the file had given them.
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    // Runs on the filled structure and not on the JSON, so missing optional fields are judged by
    // their defaults. BuildWorld relies on data that has passed this.
    if (!data.Check(fileName, error)) return std::nullopt;
    return data;
}

// Goes through templates, layers and pools in that order, since the last two look names up in the
// table filled by the first. The data is not changed. A broken rule does not end the work: Rules
// keeps the first one and the verdict is given at the end.
bool WorldData::Check(std::string_view fileName, std::string& error) const {
    Rules rules(fileName);
    std::map<std::string, Kind> known;
    // One table serves the five kinds, so names are unique across them: a pick-up and a chunk may
    // not share one either. An empty name is refused before it gets into the table.
    auto add = [&](const std::string& field, const std::string& name, Kind kind) {
        if (name.empty()) {
            rules.Fail(field, "expected a template name, found an empty text");
            return;
        }
        // The grid pools key copies by name: two templates of one name would share a pool.
        if (!known.emplace(name, kind).second)
            rules.Fail(field, "the template name \"" + name + "\" is used twice");
    };

    const Templates& t = templates;
    // The cap holds for each list by itself, not for their sum.
    auto atMostTemplates = [&](const char* field, size_t count) {
        rules.AtMost(field, static_cast<long long>(count), Limits::templates, " templates");
    };
    atMostTemplates("templates.obstacles", t.obstacles.size());
    atMostTemplates("templates.segments", t.segments.size());
    atMostTemplates("templates.pickups", t.pickups.size());
    atMostTemplates("templates.chunks", t.chunks.size());
    // The bullet is registered like the other templates, so that a pool can refer to it by name.
    add("templates.bullet.name", t.bullet.name, Kind::Bullet);
    rules.Positive("templates.bullet.speed", t.bullet.speed);
    rules.Positive("templates.bullet.range", t.bullet.range);
    rules.Positive("templates.bullet.radius", t.bullet.radius);
    rules.Positive("templates.bullet.trailLifetime", t.bullet.trailLifetime);
    // The obstacle, segment, pick-up and chunk lists must each hold something, because the layers
    // below need at least one name of the fitting kind. Testing it here reports the cause first,
    // before a layer complains of a name that cannot be found.
    if (t.obstacles.empty()) rules.Fail("templates.obstacles", "expected at least one obstacle");
    for (size_t i = 0; i < t.obstacles.size(); ++i) {
        const std::string p = Index("templates.obstacles", i);
        const ObstacleTemplate& o = t.obstacles[i];
        add(p + ".name", o.name, Kind::Obstacle);
        // Only the measure that belongs to the shape is tested, since the reader fills just that
        // one.
        if (o.shape == ObstacleTemplate::Shape::Sphere)
            rules.Positive(p + ".radius", o.radius);
        else
            rules.PositiveEach(p + ".size", o.size);
        // Zero passes here and for nearMiss.offsetX, while the near-miss sizes must lie above it.
        rules.AtLeast(p + ".explosionLifetime", o.explosionLifetime, 0);
        rules.PositiveEach(p + ".nearMiss.size", o.nearMiss.size);
        rules.AtLeast(p + ".nearMiss.offsetX", o.nearMiss.offsetX, 0);
    }
    rules.Positive("templates.walls.innerX", t.walls.innerX);
    rules.Positive("templates.walls.thickness", t.walls.thickness);
    rules.Positive("templates.walls.height", t.walls.height);
    rules.Positive("templates.walls.length", t.walls.length);
    if (t.segments.empty()) rules.Fail("templates.segments", "expected at least one segment");
    for (size_t i = 0; i < t.segments.size(); ++i)
        add(Index("templates.segments", i) + ".name", t.segments[i].name, Kind::Segment);
    if (t.pickups.empty()) rules.Fail("templates.pickups", "expected at least one pick-up");
    for (size_t i = 0; i < t.pickups.size(); ++i) {
        const std::string p = Index("templates.pickups", i);
        const PickupTemplate& pickup = t.pickups[i];
        add(p + ".name", pickup.name, Kind::Pickup);
        const bool tagKnown = std::any_of(std::begin(kPickupTags), std::end(kPickupTags),
                                          [&](const char* tag) { return pickup.tag == tag; });
        if (!tagKnown)
            rules.Fail(p + ".tag",
                       "expected one of \"C_Heart\", \"C_Kavach\", \"C_Bullet\", "
                       "\"C_Jala\", \"C_Star\", found \"" +
                           pickup.tag + "\"");
        rules.Positive(p + ".radius", pickup.radius);
    }
    if (t.chunks.empty()) rules.Fail("templates.chunks", "expected at least one chunk");
    for (size_t i = 0; i < t.chunks.size(); ++i) {
        const std::string p = Index("templates.chunks", i);
        add(p + ".name", t.chunks[i].name, Kind::Chunk);
        if (t.chunks[i].spawnPoints.empty())
            rules.Fail(p + ".spawnPoints", "expected at least one spawn point, found none");
        rules.AtMost(p + ".spawnPoints", static_cast<long long>(t.chunks[i].spawnPoints.size()),
                     Limits::spawnPointsPerChunk, " spawn points");
    }

    // From here on names are looked up, so the calls of add() have to stay above this line. Each
    // call pairs a layer with the one kind of template its objectList may name.
    CheckLayer(rules, known, "layers.LevelLayout", levelLayout, Kind::Segment, true);
    CheckLayer(rules, known, "layers.Collectibles", collectibles, Kind::Pickup, true);
    CheckLayer(rules, known, "layers.ObstaclesPattern", obstaclesPattern, Kind::Obstacle, false);
    rules.Positive("layers.ObstaclesPattern.obstacleWidth", obstaclesPattern.obstacleWidth);
    if (obstaclesPattern.patterns.empty())
        rules.Fail("layers.ObstaclesPattern.patterns", "expected at least one pattern, found none");
    rules.AtMost("layers.ObstaclesPattern.patterns",
                 static_cast<long long>(obstaclesPattern.patterns.size()), Limits::patterns,
                 " patterns");
    for (size_t i = 0; i < obstaclesPattern.patterns.size(); ++i) {
        const std::string p = Index("layers.ObstaclesPattern.patterns", i);
        const auto& mask = obstaclesPattern.patterns[i].mask;
        // AtMost tells whether the rule held. A mask over the cap is not walked lane by lane, as
        // its failure is already recorded.
        if (!rules.AtMost(p, static_cast<long long>(mask.size()), Limits::lanesPerPattern,
                          " lanes"))
            continue;
        // An empty mask is caught here as well: any_of over nothing is false, and the message then
        // speaks of 0 empty lanes.
        const bool placesSomething = std::any_of(
            mask.begin(), mask.end(), [](int32_t m) { return m != Grid_ObstaclesPattern::EMPTY; });
        if (!placesSomething) {
            rules.Fail(p, "expected a lane with an obstacle (an entry other than 999), found " +
                              std::to_string(mask.size()) + " empty lanes");
            continue;
        }
        for (size_t lane = 0; lane < mask.size(); ++lane) {
            const int32_t m = mask[lane];
            // The empty mark has to be let through by name, because 999 is itself beyond the
            // largest offset. With a limit of 100, the entries -100, 0, 100 and 999 pass, while
            // 101 and -999 fail. The messages write 999 out, so they have to follow if EMPTY
            // changes.
            if (m != Grid_ObstaclesPattern::EMPTY && std::abs(m) > kMaxPatternOffset)
                rules.Fail(Index(p, lane), "expected 999 or a row offset from -" +
                                               std::to_string(kMaxPatternOffset) + " to " +
                                               std::to_string(kMaxPatternOffset) + ", found " +
                                               std::to_string(m));
        }
    }
    CheckLayer(rules, known, "layers.ObstaclesRandom", obstaclesRandom, Kind::Obstacle, false);
    rules.AtLeast("layers.ObstaclesRandom.noOfOjects[0]", obstaclesRandom.noOfOjects.x, 0);
    // The high end must reach the low end and also be at least 1, so that the range always allows
    // an object. [0, 3] passes, [0, 0] fails with "expected at least 1, found 0", and [5, 3] fails
    // with "expected at least 5, found 3".
    rules.AtLeast("layers.ObstaclesRandom.noOfOjects[1]", obstaclesRandom.noOfOjects.y,
                  std::max(1, obstaclesRandom.noOfOjects.x));
    // This layer skips the objectsPerGrid rules in CheckLayer, so the same cap is applied to both
    // ends of its own count range.
    rules.AtMost("layers.ObstaclesRandom.noOfOjects[0]", obstaclesRandom.noOfOjects.x,
                 Limits::objectsPerGrid);
    rules.AtMost("layers.ObstaclesRandom.noOfOjects[1]", obstaclesRandom.noOfOjects.y,
                 Limits::objectsPerGrid);
    rules.Positive("layers.ObstaclesRandom.difficultyIncreaseDistance",
                   obstaclesRandom.difficultyIncreaseDistance);
    // This layer draws on two kinds of template: its objectList names chunks, while
    // obstaclePrefabs below names obstacles.
    CheckLayer(rules, known, "layers.ObstaclesChunk", obstaclesChunk, Kind::Chunk, true);
    CheckNames(rules, known, "layers.ObstaclesChunk.obstaclePrefabs",
               obstaclesChunk.obstaclePrefabs, Kind::Obstacle);
    // CheckNames puts no cap on the length of a list. CheckLayer caps objectList, so this second
    // list needs its own.
    rules.AtMost("layers.ObstaclesChunk.obstaclePrefabs",
                 static_cast<long long>(obstaclesChunk.obstaclePrefabs.size()), Limits::names,
                 " template names");

    rules.AtMost("pools", static_cast<long long>(pools.size()), Limits::pools, " pools");

    std::set<PoolTag> tags;
    bool hasBullets = false;
    for (size_t i = 0; i < pools.size(); ++i) {
        const std::string p = Index("pools", i);
        const Pool& pool = pools[i];
        // insert reports false for a tag already in the set, which makes the second pool of a tag
        // the one that is reported.
        if (!tags.insert(pool.tag).second)
            rules.Fail(p + ".tag", "a second pool for " + std::string(PoolTagName(pool.tag)));
        rules.AtLeast(p + ".size", pool.size, 1);
        rules.AtMost(p + ".size", pool.size, Limits::poolSize);
        auto it = known.find(pool.prefab);
        if (it == known.end()) {
            rules.Fail(p + ".prefab", "no template is named \"" + pool.prefab + "\"");
        } else if (pool.tag == PoolTag::Bullets && it->second != Kind::Bullet) {
            rules.Fail(p + ".prefab", "\"" + pool.prefab + "\" is " + KindText(it->second) +
                                          ", expected the bullet");
        }
        // Keeps its value once set, so the Bullets pool may stand anywhere in the list. An empty
        // list leaves it false and fails below.
        hasBullets = hasBullets || pool.tag == PoolTag::Bullets;
    }
    if (!hasBullets)
        rules.Fail("pools", "expected a pool with the tag \"Bullets\" (the ships fire from it)");

    // `error` is written only on failure; data that passes leaves the caller's text as it was.
    if (rules.failed()) {
        error = rules.error();
        return false;
    }
    return true;
}

}  // namespace game::content
